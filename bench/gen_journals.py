#!/usr/bin/env python3
"""A store of three busy years (2021-2023) of model-4 journals: one journal a day
of 3,000 lines, receipts as the registers print them, about 100 MB in all.
Usage: gen_journals.py STORE_FOLDER"""
import datetime, os, random, sys
store = sys.argv[1]
os.makedirs(store, exist_ok=True)
articles = [("JUPILER", 1.50), ("BLANCHE", 2.50), ("CHIMAY", 2.30), ("COCA", 1.60), ("ICE TEA", 1.80),
            ("TONIC", 1.70), ("FANTA", 1.70), ("CAFE", 2.00), ("THE", 2.10), ("CHIPS", 1.00),
            ("SPAGHETTI", 6.50), ("STOEMP", 6.50), ("PIZZA MARG", 5.50), ("PIZZA HAWAI", 5.50),
            ("PIZZA DBL", 5.50)]
random.seed(20)
day = datetime.date(2021, 1, 1)
end = datetime.date(2024, 1, 1)
journals = size = 0
while day < end:
    lines, receipt = [], 0
    while len(lines) < 3000:
        receipt += 1
        minute = 600 + receipt
        lines.append("REG  %s %02d:%02d  %06d" % (day.strftime("%d-%m-%Y"), minute // 60 % 24, minute % 60, receipt))
        lines.append("CAISSIER%02d        CAISSE 01" % random.randint(1, 4))
        total = 0.0
        for _ in range(random.randint(2, 12)):
            name, price = random.choice(articles)
            quantity = random.randint(1, 10)
            total += quantity * price
            lines.append("%2d %-12s %5.2f %7.2f" % (quantity, name, price, quantity * price))
            if random.random() < 0.01:
                lines.append("   ANNULATION %-12s %7.2f" % (name, -quantity * price))
                total -= quantity * price
        lines.append("   TOTAL              %7.2f" % total)
        lines.append("   ESPECES            %7.2f" % total)
        lines.append("-" * 29)
    text = "\r\n".join(lines[:3000]) + "\r\n"
    with open(os.path.join(store, "EJ%s.TXT" % day.strftime("%d%m%y")), "w", newline="", encoding="cp1252") as f:
        f.write(text)
    journals += 1
    size += len(text)
    day += datetime.timedelta(days=1)
print("store: %d journals, %.0f MB" % (journals, size / 1e6))
