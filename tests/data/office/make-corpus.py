#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Kopirex developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the documents of the converter's corpus test with LibreOffice itself.

Usage: make-corpus.py HELPER SOFFICE PROFILE FOLDER
HELPER is the program's kopirex-office.py, whose way of starting LibreOffice is reused. Every
document is built on a document model without a view and saved as .docx, .doc, .odt and .rtf
under FOLDER as CASE.EXT. Prints the names of the cases written, one a line.
"""

import base64
import importlib.util
import os
import sys

import uno
from com.sun.star.text.ControlCharacter import PARAGRAPH_BREAK
from com.sun.star.text.TextContentAnchorType import AT_PARAGRAPH, AS_CHARACTER
from com.sun.star.awt import Size

FORMATS = {".docx": "MS Word 2007 XML", ".doc": "MS Word 97", ".odt": "writer8",
           ".rtf": "Rich Text Format"}
# A 1x1 red PNG.
PICTURE = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")


def load_helper(path):
    spec = importlib.util.spec_from_file_location("kopirex_office", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Builder:
    def __init__(self, helper, office, folder):
        self.helper = helper
        self.office = office
        self.folder = folder

    def new(self):
        manager = self.office.context.ServiceManager
        doc = manager.createInstanceWithContext("com.sun.star.text.TextDocument",
                                                self.office.context)
        doc.initNew()
        return doc

    def save(self, doc, name, view=True):
        # Word's binary format keeps the text of text boxes and frames only when the
        # document is laid out; a view on a document with comments kills a LibreOffice
        # without its user interface files, so those are saved without one.
        if view:
            self.office.desktop.loadComponentFromURL(
                "private:object", "_blank", 0,
                (self.helper.prop("Model", doc), self.helper.prop("Hidden", True)))
        for ext, filter_name in FORMATS.items():
            url = uno.systemPathToFileUrl(os.path.join(self.folder, name + ext))
            doc.storeToURL(url, (self.helper.prop("FilterName", filter_name),))
        doc.close(True)
        print(name, flush=True)


def paragraph(text, cursor, words):
    text.insertString(cursor, words, False)
    text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)


def comment(doc, cursor, words):
    note = doc.createInstance("com.sun.star.text.textfield.Annotation")
    note.Author = "Tanár"
    note.Content = words
    doc.getText().insertTextContent(cursor, note, False)
    return note


def picture(b, doc, text, cursor):
    path = os.path.join(b.folder, "picture.png")
    with open(path, "wb") as f:
        f.write(PICTURE)
    context = b.office.context
    provider = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.graphic.GraphicProvider", context)
    graphic = doc.createInstance("com.sun.star.text.TextGraphicObject")
    graphic.Graphic = provider.queryGraphic((b.helper.prop("URL", uno.systemPathToFileUrl(path)),))
    graphic.AnchorType = AS_CHARACTER
    graphic.Size = Size(500, 500)
    text.insertTextContent(cursor, graphic, False)


def build(b):
    # Comments: the body's text stays, the comments' do not. LibreOffice cannot put a
    # picture into a comment, so the second document has one beside it.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    text.insertString(cursor, "Az első mondat.", False)
    comment(doc, cursor, "Ez a megjegyzés nem gépelendő.")
    text.insertString(cursor, " A második mondat.", False)
    b.save(doc, "comments", view=False)

    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    text.insertString(cursor, "Kép előtt ", False)
    picture(b, doc, text, cursor)
    text.insertString(cursor, " kép után.", False)
    comment(doc, cursor, "Megjegyzés a képhez.")
    b.save(doc, "comments-picture", view=False)

    # Tracked changes: the document as it would print.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    text.insertString(cursor, "Marad a régi szöveg, törlendő rész itt.", False)
    doc.RecordChanges = True
    cursor.gotoStart(False)
    cursor.goRight(len("Marad a régi szöveg,"), False)
    cursor.goRight(len(" törlendő rész"), True)
    cursor.setString("")
    cursor.gotoEnd(False)
    text.insertString(cursor, " Beszúrt mondat.", False)
    doc.RecordChanges = False
    b.save(doc, "tracked-changes")

    # A text box (a shape holding text) anchored at the second paragraph.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    paragraph(text, cursor, "Első bekezdés.")
    text.insertString(cursor, "Második bekezdés.", False)
    shape = doc.createInstance("com.sun.star.drawing.RectangleShape")
    shape.AnchorType = AT_PARAGRAPH
    shape.Size = Size(6000, 2000)
    text.insertTextContent(cursor, shape, False)
    shape.TextBox = True
    shape.setString("Szöveg a dobozban.")
    paragraph(text, cursor, "")
    text.insertString(cursor, "Harmadik bekezdés.", False)
    b.save(doc, "text-box")

    # A text frame anchored at the second paragraph.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    paragraph(text, cursor, "Első bekezdés.")
    text.insertString(cursor, "Második bekezdés.", False)
    frame = doc.createInstance("com.sun.star.text.TextFrame")
    frame.AnchorType = AT_PARAGRAPH
    frame.Size = Size(6000, 2000)
    text.insertTextContent(cursor, frame, False)
    frame.getText().setString("Szöveg a keretben.")
    paragraph(text, cursor, "")
    text.insertString(cursor, "Harmadik bekezdés.", False)
    b.save(doc, "frame")

    # Footnotes and endnotes.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    text.insertString(cursor, "Lábjegyzet itt", False)
    note = doc.createInstance("com.sun.star.text.Footnote")
    text.insertTextContent(cursor, note, False)
    note.setString("A lábjegyzet szövege.")
    text.insertString(cursor, ", végjegyzet itt", False)
    note = doc.createInstance("com.sun.star.text.Endnote")
    text.insertTextContent(cursor, note, False)
    note.setString("A végjegyzet szövege.")
    text.insertString(cursor, ".", False)
    b.save(doc, "notes")

    # A table between two paragraphs.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    paragraph(text, cursor, "A táblázat előtt.")
    table = doc.createInstance("com.sun.star.text.TextTable")
    table.initialize(2, 2)
    text.insertTextContent(cursor, table, False)
    for cell, words in (("A1", "alma"), ("B1", "körte"), ("A2", "szilva"), ("B2", "barack")):
        table.getCellByName(cell).setString(words)
    text.insertString(cursor, "A táblázat után.", False)
    b.save(doc, "table")

    # A section in two columns.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    paragraph(text, cursor, "Egy hasábos bevezetés.")
    section = doc.createInstance("com.sun.star.text.TextSection")
    columns = doc.createInstance("com.sun.star.text.TextColumns")
    columns.setColumnCount(2)
    section.TextColumns = columns
    text.insertString(cursor, "Két hasábos szöveg, amely a szakaszban áll.", False)
    cursor.gotoStartOfParagraph(True)
    text.insertTextContent(cursor, section, True)
    cursor.gotoEnd(False)
    paragraph(text, cursor, "")
    text.insertString(cursor, "Újra egy hasáb.", False)
    b.save(doc, "columns")

    # A field: its result is the text.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    text.insertString(cursor, "Készítette: ", False)
    field = doc.createInstance("com.sun.star.text.textfield.Author")
    field.IsFixed = True
    field.Content = "Kovács Anna"
    text.insertTextContent(cursor, field, False)
    text.insertString(cursor, ".", False)
    b.save(doc, "field")

    # Headers and footers.
    doc = b.new()
    text = doc.getText()
    cursor = text.createTextCursor()
    text.insertString(cursor, "A törzsszöveg.", False)
    page = doc.StyleFamilies.getByName("PageStyles").getByName(cursor.PageStyleName or "Standard")
    page.HeaderIsOn = True
    page.FooterIsOn = True
    page.HeaderText.setString("Fejléc szövege")
    page.FooterText.setString("Lábléc szövege")
    b.save(doc, "header-footer")


def main():
    helper_path, soffice, profile, folder = sys.argv[1:5]
    helper = load_helper(helper_path)
    os.makedirs(folder, exist_ok=True)
    office = helper.Office(soffice, profile)
    try:
        build(Builder(helper, office, folder))
    finally:
        office.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
