#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Kopirex developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Kopirex's bridge to a kept-running headless LibreOffice.

Started by the program with the soffice path and a private profile folder. It starts one
headless LibreOffice listening on a private pipe, drives it over UNO and answers requests
read from stdin, one JSON object a line, with one JSON object a line on stdout. It ends
LibreOffice when stdin closes (the program ended or crashed) or on {"op": "quit"}.
"""

import json
import os
import re
import signal
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

START_TIMEOUT_S = 30.0
LINE_END = "\x1e"
# The target's format goes by its extension; RTF for any other.
FILTERS = {".doc": "MS Word 97", ".docx": "MS Word 2007 XML", ".odt": "writer8"}
# Walks the view cursor line by line; at the last line goDown answers true but stays.
LAYOUT_BASIC = """Function LaidOutLines(doc As Object) As String
  Dim v As Object, s As String, y As Long
  v = doc.getCurrentController().getViewCursor()
  v.gotoStart(False)
  Do
    v.gotoStartOfLine(False)
    v.gotoEndOfLine(True)
    s = s & v.getString() & Chr(30)
    v.collapseToStart()
    y = v.getPosition().Y
    If Not v.goDown(1, False) Then Exit Do
    If v.getPosition().Y = y Then Exit Do
  Loop
  LaidOutLines = s
End Function
"""
POINTS_PER_HUNDREDTH_MM = 72.0 / 2540.0


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def installed_version(soffice):
    """The version the installed LibreOffice records in a profile ("7.4"), or None."""
    program = os.path.dirname(os.path.realpath(soffice))
    main = os.path.join(program, os.pardir, "share", "registry", "main.xcd")
    try:
        with open(main, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    m = re.search(r'<prop oor:name="ooSetupVersion">\s*<value>([^<]+)</value>', text)
    return m.group(1) if m else None


def seed_profile(profile, version):
    """A new profile that already records the product version: LibreOffice then skips the
    graphics self-test (seconds) it runs on the first start of every new profile."""
    user = os.path.join(profile, "user")
    registry = os.path.join(user, "registrymodifications.xcu")
    if os.path.exists(registry) or not version:
        return
    os.makedirs(user, exist_ok=True)
    with open(registry, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
                'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
                'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
                '<item oor:path="/org.openoffice.Setup/Product">'
                '<prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>%s</value></prop>'
                '</item>\n'
                '<item oor:path="/org.openoffice.Office.Common/Misc">'
                '<prop oor:name="UseLocking" oor:op="fuse"><value>false</value></prop>'
                '</item>\n'
                '</oor:items>\n' % version)


def is_typewriter(font, size):
    """Courier New (or Liberation Mono standing in for it) at 12 points, as the program
    decides it."""
    return ("Courier New" in font or font == "Liberation Mono") and abs(size - 12.0) < 0.01


class Office:
    def __init__(self, soffice, profile):
        self.pipe = "kopirex-%d-%d" % (os.getpid(), int(time.time() * 1000) % 1000000)
        seed_profile(profile, installed_version(soffice))
        url = uno.systemPathToFileUrl(os.path.abspath(profile))
        self.process = subprocess.Popen(
            [soffice, "-env:UserInstallation=" + url, "--headless", "--invisible",
             "--norestore", "--nologo", "--nodefault", "--nolockcheck",
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + START_TIMEOUT_S
        while True:
            try:
                self.context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.02)
        manager = self.context.ServiceManager
        self.desktop = manager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", self.context)
        self.version = self.read_version(manager)
        self.script = None

    def read_version(self, manager):
        try:
            provider = manager.createInstanceWithContext(
                "com.sun.star.configuration.ConfigurationProvider", self.context)
            access = provider.createInstanceWithArguments(
                "com.sun.star.configuration.ConfigurationAccess",
                (prop("nodepath", "/org.openoffice.Setup/Product"),))
            about = access.getByName("ooSetupVersionAboutBox")
            return about
        except Exception:
            return ""

    def quit(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=5)
        except Exception:
            self.process.kill()

    def convert(self, request):
        source = uno.systemPathToFileUrl(os.path.abspath(request["source"]))
        document = self.desktop.loadComponentFromURL(
            source, "_blank", 0, (prop("Hidden", True), prop("ReadOnly", True)))
        if document is None or not hasattr(document, "getText"):
            if document is not None:
                document.close(True)
            raise RuntimeError("not a text document")
        try:
            return self.convert_document(document, request)
        finally:
            document.close(True)

    def convert_document(self, document, request):
        answer = {"ok": True, "version": self.version}
        target = os.path.abspath(request["target"])
        kind = os.path.splitext(target)[1].lower()
        document.storeToURL(uno.systemPathToFileUrl(target),
                            (prop("FilterName", FILTERS.get(kind, "Rich Text Format")),))

        text = document.getText()
        cursor = text.createTextCursor()
        cursor.gotoStart(False)
        style_name = cursor.PageStyleName or "Standard"
        page = document.StyleFamilies.getByName("PageStyles").getByName(style_name)
        answer["margins"] = round((page.LeftMargin + page.RightMargin)
                                  * POINTS_PER_HUNDREDTH_MM)
        answer["header"] = page.HeaderText.getString() if page.HeaderIsOn else ""

        # The font of the text's last character.
        cursor.gotoEnd(False)
        cursor.goLeft(1, True)
        answer["font"] = cursor.CharFontName or ""
        answer["size"] = float(cursor.CharHeight)

        plain = request.get("text")
        layout = request.get("layout")
        if layout and is_typewriter(answer["font"], answer["size"]):
            plain = None  # a work in typewriter layout keeps its own lines
        if plain:
            if layout:
                # The page header follows the text, as the word processor's own plain text
                # gives it; the loader finds it there and puts it on top.
                lines = self.laid_out_lines(document) + header_lines(answer["header"])
                with open(plain, "w", encoding="utf-8", newline="") as f:
                    f.write("".join(line + "\r\n" for line in lines))
                answer["lines"] = len(lines)
            else:
                document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(plain)),
                                    (prop("FilterName", "Text (encoded)"),
                                     prop("FilterOptions", "UTF8,CRLF,,")))
        return answer

    def layout_script(self):
        """The line walk as a Basic function inside LibreOffice: the walk's many small calls
        then stay in its process instead of crossing the pipe. None when it cannot be set up."""
        if self.script is False:
            return None
        if self.script is None:
            try:
                manager = self.context.ServiceManager
                libraries = manager.createInstanceWithContext(
                    "com.sun.star.script.ApplicationScriptLibraryContainer", self.context)
                if not libraries.hasByName("Kopirex"):
                    libraries.createLibrary("Kopirex")
                library = libraries.getByName("Kopirex")
                if library.hasByName("Layout"):
                    library.replaceByName("Layout", LAYOUT_BASIC)
                else:
                    library.insertByName("Layout", LAYOUT_BASIC)
                factory = manager.createInstanceWithContext(
                    "com.sun.star.script.provider.MasterScriptProviderFactory", self.context)
                self.script = factory.createScriptProvider("").getScript(
                    "vnd.sun.star.script:Kopirex.Layout.LaidOutLines"
                    "?language=Basic&location=application")
            except Exception:
                self.script = False
                return None
        return self.script

    def laid_out_lines(self, document):
        """The body's lines as LibreOffice lays them out, walked with the view cursor; at
        most four empty lines at the top are left out, as the loaded work drops them."""
        script = self.layout_script()
        if script is not None:
            try:
                walked = script.invoke((document,), (), ())[0].split(LINE_END)[:-1]
            except Exception:
                walked = None
            if walked is not None:
                lines = [line.replace("\n", "").replace("\r", "") for line in walked]
                skipped = 0
                while lines and not lines[0] and skipped < 4:
                    lines.pop(0)
                    skipped += 1
                return lines
        view = document.getCurrentController().getViewCursor()
        view.gotoStart(False)
        lines = []
        skipped = 0
        while True:
            view.gotoStartOfLine(False)
            view.gotoEndOfLine(True)
            line = view.getString().replace("\n", "").replace("\r", "")
            if not lines and not line and skipped < 4:
                skipped += 1
            else:
                lines.append(line)
            # At the last line goDown still answers true but stays where it is.
            view.collapseToStart()
            height = view.getPosition().Y
            if not view.goDown(1, False) or view.getPosition().Y == height:
                break
        return lines


def header_lines(header):
    """The page header's lines: every control character ends one; nothing without text."""
    if not any(ord(c) >= 32 for c in header):
        return []
    return re.split("[\x00-\x1f]", header)


def main():
    soffice, profile = sys.argv[1], sys.argv[2]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    out = sys.stdout
    try:
        office = Office(soffice, profile)
    except Exception as error:
        out.write(json.dumps({"ok": False, "error": str(error)}) + "\n")
        out.flush()
        return 1
    out.write(json.dumps({"ok": True, "ready": True, "version": office.version}) + "\n")
    out.flush()
    try:
        for line in sys.stdin:
            try:
                request = json.loads(line)
            except ValueError:
                continue
            if request.get("op") == "quit":
                break
            try:
                answer = office.convert(request)
            except Exception as error:
                answer = {"ok": False, "error": str(error)}
            out.write(json.dumps(answer) + "\n")
            out.flush()
    finally:
        office.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
