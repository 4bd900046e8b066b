#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kopirex developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes INF_KX.rtf, the program guide, from the text below (code page 1250 RTF)."""
import pathlib

GUIDE = [
    ("title", "Kopirex – ismertető"),
    ("p", "A Kopirex gépírásórákra és gépírásvizsgákra készült. A tanuló egy mintaszöveget, "
          "az etalont másolja le stopperórára; a program a másolatot soronként és betűnként "
          "összeveti az etalonnal, megszámolja a hibákat és a leütéseket, osztályzatot ad, "
          "és javítási jegyzőkönyvet ír."),
    ("h", "Hogyan másol a tanuló"),
    ("n", "1. Belépéskor válassza ki az osztályát és a nevét."),
    ("n", "2. Az Etalon menü Kijelöl parancsával (Ctrl+E) válassza ki a másolandó szöveget. "
          "A program megkérdezi a margókat és a stopper idejét (1–30 perc), majd megnyitja a "
          "szövegablakot, amely mindig a gépelés helyénél mutatja az etalont."),
    ("n", "3. Az első leütés indítja a stoppert. Az állapotsor mutatja a leütésszámot. "
          "A beillesztés nem működik, és a tanár kikapcsolhatja a javítóbillentyűket "
          "(Backspace, Delete)."),
    ("n", "4. Soronként gépeljen, mint az etalonban (sorvégi Enterrel), vagy folyamatosan, "
          "Enter nélkül: a program mindkettőt felismeri."),
    ("n", "5. Amikor letelik az idő, a program magától kijavítja a munkát; előbb a Javítás "
          "paranccsal lehet befejezni."),
    ("h", "Hogyan olvasható a javítás"),
    ("p", "A jegyzőkönyvben a munka minden sora látható; a hibás sorok elején a hibák száma "
          "áll, a hibás betűk jelölve vannak. A kimaradt etalonsorokat és a fölösleges "
          "sorokat külön jelzés mutatja."),
    ("p", "A jegyzőkönyv végén az értékelés áll: a leütésszám, a hibák száma, a nettó "
          "leütésszám (a hibákért levont leütések után), a hibaezrelék és az osztályzat. "
          "Ha a javítóbillentyűk be voltak kapcsolva, az osztályzat szögletes zárójelben "
          "áll [5], különben kerekben (5). A jegyzőkönyv alján a Kód: sor azonosítja a "
          "számítógépet és a felhasználót."),
    ("p", "A nap munkái a Mai munka parancs (Ctrl+M) alatt, a korábbi napoké a Korábbi "
          "parancs (Ctrl+B) alatt nézhetők meg."),
    ("h", "A tanár parancsai"),
    ("b", "Dolgozat – Kijelöl (Ctrl+K): egy tárolt munka betöltése javításra."),
    ("b", "Javítás: a betöltött munka kijavítása a kijelölt etalonnal. Egy hibás sor "
          "hibaszáma jobb gombbal módosítható; ekkor új értékelés készül."),
    ("b", "Eszközök – Statisztika: egy szöveg leütés-, sor- és szótagszáma, betű- és "
          "szógyakorisága."),
    ("b", "Eszközök – Kiegészítés leütésszámmal / szótagszámmal: a szöveg sorai mellé "
          "kiírja a göngyölt leütésszámot vagy a szótagszámot, új dokumentumba."),
    ("b", "Eszközök – Dekódolás (Ctrl+D): jelölje ki a tanuló munkájában a Kód: kezdetű "
          "sort; a program megmutatja, melyik gépen és melyik felhasználóval készült."),
    ("b", "Eszközök – Eredményjegyzék, Osztályok, névsorok, Tanuló kiválasztása (Ctrl+T)."),
    ("b", "Előzmények – Feladatsorok (Ctrl+F): a gyakorlósorozatok eredményei."),
    ("h", "Mindenkinek"),
    ("b", "Súgó – Billentyűzet: a magyar billentyűzet képe; a lenyomott billentyű "
          "kivilágít, a betűk színe mutatja, melyik ujj üti. Kilépés: Esc."),
    ("b", "Súgó – Helyes testtartás: hogyan üljön és tartsa a kezét gépelés közben."),
    ("b", "Leütésszám: a szöveg és a kijelölés leütésszáma."),
]

HEADER = (r"{\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fmodern\fcharset238 Courier New;}"
          r"{\f1\fswiss\fcharset238 Arial;}}"
          "\n" r"\paperw11906\paperh16838\margl1417\margr1134\margt1134\margb1134" "\n")


def escape(text):
    out = []
    for byte in text.encode("cp1250"):
        ch = chr(byte)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif byte > 127:
            out.append("\\'%02x" % byte)
        else:
            out.append(ch)
    return "".join(out)


def paragraph(kind, text):
    if kind == "title":
        return r"\pard\qc\sa240\f1\fs36\b " + escape(text) + r"\b0\par" "\n"
    if kind == "h":
        return r"\pard\sb240\sa120\f1\fs28\b " + escape(text) + r"\b0\par" "\n"
    if kind == "b":
        return r"\pard\li360\fi-240\sa80\f1\fs22 " + escape("• " + text) + r"\par" "\n"
    if kind == "n":
        return r"\pard\li360\fi-240\sa80\f1\fs22 " + escape(text) + r"\par" "\n"
    return r"\pard\sa120\f1\fs22 " + escape(text) + r"\par" "\n"


def main():
    body = "".join(paragraph(kind, text) for kind, text in GUIDE)
    target = pathlib.Path(__file__).with_name("INF_KX.rtf")
    target.write_bytes((HEADER + body + "}\n").encode("ascii"))


if __name__ == "__main__":
    main()
