#!/usr/bin/env python3
"""Writes a heavy month of model-4 report files (the register's CSV layout)
into DataXZ/<year>/<month>/ below a home folder, for the workbook benchmark."""
import calendar
import os
import random
import sys

# report number -> (kind in the header, data lines per day)
REPORTS = {
    1: ("FONC FIXES  ", 40),
    2: ("TRANSACTION ", 60),
    4: ("ARTICLES", 5000),
    5: ("DEPT  ", 99),
    6: ("GROUPES ", 20),
    9: ("HORAIRE ", 24),
    11: ("CAISSIER ", 10 * 30),
    16: ("EAN ", 20000),
}


def q(*fields):
    return '"' + '","'.join(fields) + '"'


def header(kind, report, day, month, year):
    return [
        q("MODELE          ", " " * 16),
        q("MACHINE         ", "MC#01   "),
        q("RAPPORT         ", kind),
        q("FICHIER         ", "FILE%03d" % report),
        q("MODE            ", "Z   "),
        q("COMPTEUR Z      ", "0004"),
        q("DATE            ", "%02d-%02d-%04d" % (day, month, year)),
        q("HEURE           ", "22:45"),
        "",
        q("ENREGISTREMENT  ", "DESIGNATION     ", "QUANTITE/No     ", "MONTANT         "),
    ]


def data_lines(report, count, rnd):
    lines = []
    if report == 9:
        for h in range(count):
            n, a = rnd.randint(0, 40), rnd.randint(0, 50000) / 100
            lines.append(q("%02d-%02d" % (h, (h + 1) % 24), "", "", str(n), "%.2f" % a,
                           str(n + 1), "%.2f" % (a + 1)))
    elif report == 11:
        for c in range(10):
            for i in range(count // 10):
                lines.append(q("0011", "%02d" % (c + 1), "ITEM%02d" % i,
                               str(rnd.randint(0, 9)), "%.2f" % (rnd.randint(0, 99999) / 100)))
    else:
        width = 13 if report == 16 else 4
        for i in range(count):
            n = rnd.randint(0, 20)
            key = str(5400000000000 + i) if report == 16 else "%0*d" % (width, i + 1)
            amount = n * rnd.randint(50, 250000) / 100
            lines.append(q(key, "ART%05d" % (i + 1), str(n), "{:,.2f}".format(amount)))
    return lines


def main():
    home, year, month = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    folder = os.path.join(home, "DataXZ", "%04d" % year, "%02d" % month)
    os.makedirs(folder, exist_ok=True)
    rnd = random.Random(2012)
    for day in range(1, calendar.monthrange(year, month)[1] + 1):
        for report, (kind, count) in REPORTS.items():
            lines = header(kind, report, day, month, year) + data_lines(report, count, rnd)
            name = os.path.join(folder, "Z%03d_%02d.CSV" % (report, day))
            with open(name, "w", encoding="cp1252", newline="") as out:
                out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
