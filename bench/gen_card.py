#!/usr/bin/env python3
"""A three-year model-4 card (2021-2023): eight report files a day in year and
month folders, and one journal a day. Usage: gen_card.py CARD_FOLDER"""
import datetime, os, sys
card = sys.argv[1]
reports = [1, 2, 4, 5, 6, 9, 11, 16]
def q(*fields):
    return ",".join('"%s"' % f for f in fields) + "\r\n"
day = datetime.date(2021, 1, 1)
end = datetime.date(2024, 1, 1)
files = journals = 0
while day < end:
    folder = os.path.join(card, "%04d" % day.year, "%02d" % day.month)
    os.makedirs(folder, exist_ok=True)
    for r in reports:
        lines = [q("MODELE          ", "                "), q("MACHINE", "MC#01"), q("RAPPORT", "X"),
                 q("FICHIER", "FILE%03d" % r), q("MODE", "Z"), q("COMPTEUR Z", "0004"),
                 q("DATE", day.strftime("%d-%m-%Y")), q("HEURE", "22:10"), "\r\n",
                 q("ENREGISTREMENT", "DESIGNATION", "QUANTITE/No", "MONTANT")]
        lines += [q("%04d" % i, "ARTICLE %d" % i, str(i % 7), "%d.%02d" % (i * 3, i % 100)) for i in range(1, 25)]
        with open(os.path.join(folder, "Z%03d_%02d.CSV" % (r, day.day)), "w", newline="") as f:
            f.write("".join(lines))
        files += 1
    with open(os.path.join(card, "EJ%s.TXT" % day.strftime("%d%m%y")), "w", newline="") as f:
        f.write("".join("%s VENTE %4d  ARTICLE %3d      %8.2f\r\n" % (day, n, n % 40, n * 1.5) for n in range(120)))
    journals += 1
    day += datetime.timedelta(days=1)
print("card: %d report files, %d journals" % (files, journals))
