#!/usr/bin/python3
# Makes the import test sheets once (Debian's python3-xlwt); the .xls files are committed.
# The layout is what an office spreadsheet typically saves: a merged caption above the column
# captions, numbers stored as text, dates, empty rows inside and after the data.
import datetime
import os
import xlwt

hely = os.path.dirname(os.path.abspath(__file__))
cimsor = xlwt.easyxf('font: bold on; align: horiz center')
datum = xlwt.easyxf(num_format_str='YYYY.MM.DD')


def uj_partnerek():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('Partnerek')
    ws.write_merge(0, 0, 0, 9, 'Partnerlista – 2026. december', cimsor)
    for i, c in enumerate(['Név', 'Ország', 'Irsz.', 'Város', 'Cím', 'Adószám', 'Csoport',
                           'Fizetési mód', 'Számla típus', 'Árkategória', 'Kedvezmény', 'Megjegyzés']):
        ws.write(1, i, c, cimsor)
    sorok = [
        # row 3
        ['Kovács és Társa Kft.', 'Magyarország', 1234, 'Győr', 'Fő út 1.', '12345678-2-08',
         'Viszonteladók', 'Átutalás', 'e-számla', 'Nagyker ár', 10, 'első\nsor'],
        # row 4: a name over 100 letters
        ['Ő' * 105, None, '9021', 'Szeged', None, None, None, None, 'Papír számla', None, '12,5%', None],
        # row 5: empty
        [],
        # row 6
        ['Árvíztűrő Tükörfúrógép Bt.', None, '7400', 'Kaposvár', 'Kossuth tér 2.', None,
         'viszonteladók', 'Készpénz', 'ELEKTRONIKUS', 'ismeretlen', 150, datetime.date(2026, 3, 15)],
        # row 7
        ['Szabó Éva', None, None, None, None, None, None, 'Csekk', 'E-SZAMLA', None, 'sok', None],
    ]
    for r, sor in enumerate(sorok, start=2):
        for c, v in enumerate(sor):
            if v is None:
                continue
            if isinstance(v, datetime.date):
                ws.write(r, c, v, datum)
            else:
                ws.write(r, c, v)
    wb.save(os.path.join(hely, 'partner_uj.xls'))


def partner_frissites():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('Frissítés')
    for i, c in enumerate(['Kód', 'Telefon', 'Város', 'Csoport', 'Kedvezmény']):
        ws.write(0, i, c, cimsor)
    sorok = [
        [1, '+36 1 234 5678', 'Pécs', 'Új csoport', -5],   # row 2
        ['2', '06-30-111-2222', None, None, None],         # row 3: the code as text
        ['x12', '1', None, None, None],                    # row 4: no code
        [999, '2', None, None, None],                      # row 5: no such partner
    ]
    for r, sor in enumerate(sorok, start=1):
        for c, v in enumerate(sor):
            if v is not None:
                ws.write(r, c, v)
    wb.save(os.path.join(hely, 'partner_frissites.xls'))


def uj_termekek():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('Termékek')
    ws.write_merge(0, 0, 0, 5, 'Árlista', cimsor)
    for i, c in enumerate(['Megnevezés', 'Mee.', 'Ár', 'ÁFA', 'Termékkód', 'Csoport']):
        ws.write(1, i, c, cimsor)
    sorok = [
        ['Csavar M6', 'db', 1000, 0.27, 'CS-6', 'Kötőelemek'],    # row 3
        ['Anyacsavar', None, 500, '27%', 'CS-7', None],           # row 4: no unit
        [],                                                       # row 5: empty
        ['Csavar M6', 'db', '1 270', 27, 'CS-8', None],           # row 6: the same name, a price as text
        ['Drága gép', 'db', 100000000000, '5%', 'CS-9', None],    # row 7: too big
        ['Fúrógép', 'db', 100, 'ismeretlen', 'CS-6', None],       # row 8: no such VAT rate, code taken
    ]
    for r, sor in enumerate(sorok, start=2):
        for c, v in enumerate(sor):
            if v is not None:
                ws.write(r, c, v)
    wb.save(os.path.join(hely, 'termek_uj.xls'))


def termek_frissites():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('Frissítés')
    ws.write(0, 0, 'Megnevezés', cimsor)
    ws.write(0, 1, 'ÁFA', cimsor)
    for r, sor in enumerate([['Csavar M6', '18%'], ['Nincs ilyen', '5%'], ['Dupla', '5%'], [None, '5%']], start=1):
        for c, v in enumerate(sor):
            if v is not None:
                ws.write(r, c, v)
    wb.save(os.path.join(hely, 'termek_frissites.xls'))


uj_partnerek()
partner_frissites()
uj_termekek()
termek_frissites()
