#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Kopirex developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Kopirex's bridge to a kept-running headless LibreOffice.

Started by the program with the soffice path and a private profile folder. It starts one
headless LibreOffice listening on a private pipe, drives it over UNO and answers requests
read from stdin, one JSON object a line, with one JSON object a line on stdout. It ends
LibreOffice when stdin closes (the program ended or crashed) or on {"op": "quit"}.

A document is loaded as a model without a view: the view of a document with comments makes
the comment windows, which a LibreOffice installed without its user interface files (the
"nogui" packages) cannot build, and it dies. The comments, which are not text to copy, are
taken out of the loaded model and its tracked changes accepted (the document as it would
print); only then does a work that needs the lines of its layout get a view. When LibreOffice
dies on a document all the same, the document is converted once more by a plain
`soffice --convert-to` process; the next request starts a fresh LibreOffice.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import NamedValue, PropertyValue
from com.sun.star.lang import DisposedException

START_TIMEOUT_S = 30.0
# The plain conversion must end well within the time the program waits for an answer.
PLAIN_CONVERSION_TIMEOUT_S = 12.0
# Writer's documents; a web page saved under a word processor's name is one too.
TEXT_DOCUMENTS = ("com.sun.star.text.TextDocument", "com.sun.star.text.WebDocument",
                  "com.sun.star.text.GlobalDocument")
COMMENT = "com.sun.star.text.textfield.Annotation"
LINE_END = "\x1e"
# The target's format goes by its extension; RTF for any other.
FILTERS = {".doc": "MS Word 97", ".docx": "MS Word 2007 XML", ".odt": "writer8"}
RTF_FILTER = "Rich Text Format"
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


def properties(values):
    return {value.Name: value.Value for value in values}


class LibreOfficeDied(Exception):
    """LibreOffice ended while it worked on a request."""


class Office:
    def __init__(self, soffice, profile):
        self.soffice = soffice
        self.profile = profile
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
        self.detection = manager.createInstanceWithContext(
            "com.sun.star.document.TypeDetection", self.context)
        self.filters = manager.createInstanceWithContext(
            "com.sun.star.document.FilterFactory", self.context)
        self.script = None

    def alive(self):
        """LibreOffice runs and answers over its bridge."""
        if self.process.poll() is not None:
            return False
        try:
            self.desktop.getFrames().getCount()
            return True
        except Exception:
            return False

    def kill(self):
        """Ends a LibreOffice that died or misbehaves, without asking it."""
        try:
            self.process.kill()
            self.process.wait(timeout=5)
        except Exception:
            pass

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

    def load(self, path):
        """The document as a model without a view, read-only; raises when LibreOffice
        does not take it for a text document."""
        url = uno.systemPathToFileUrl(os.path.abspath(path))
        kind, _ = self.detection.queryTypeByDescriptor((prop("URL", url),), True)
        if not kind:
            raise RuntimeError("unknown document type")
        name, service = self.writer_filter(kind)
        if not name:
            raise RuntimeError("not a text document")
        document = self.context.ServiceManager.createInstanceWithContext(service, self.context)
        try:
            document.load((prop("URL", url), prop("FilterName", name), prop("ReadOnly", True),
                           prop("Hidden", True)))
        except Exception:
            document.close(True)
            raise
        return document

    def writer_filter(self, kind):
        """The name and document service of the filter that reads documents of the type
        into Writer (the type's preferred one first); empty when there is none."""
        preferred = properties(self.detection.getByName(kind)).get("PreferredFilter", "")
        if preferred and self.filters.hasByName(preferred):
            service = properties(self.filters.getByName(preferred)).get("DocumentService")
            if service in TEXT_DOCUMENTS:
                return preferred, service
        # A plain text file has no preferred filter of its own.
        by_type = NamedValue()
        by_type.Name = "Type"
        by_type.Value = kind
        candidates = self.filters.createSubSetEnumerationByProperties((by_type,))
        while candidates.hasMoreElements():
            candidate = properties(candidates.nextElement())
            if candidate.get("DocumentService") in TEXT_DOCUMENTS and candidate.get("Name"):
                return candidate["Name"], candidate["DocumentService"]
        return "", ""

    def convert(self, request):
        try:
            document = self.load(request["source"])
            try:
                printed_form(document)
                return self.convert_document(document, request)
            finally:
                document.close(True)
        except DisposedException as error:
            raise LibreOfficeDied(str(error))
        except Exception as error:
            if not self.alive():
                raise LibreOfficeDied(str(error))
            raise

    def convert_document(self, document, request):
        answer = {"ok": True, "version": self.version}
        target = os.path.abspath(request["target"])
        kind = os.path.splitext(target)[1].lower()
        document.storeToURL(uno.systemPathToFileUrl(target),
                            (prop("FilterName", FILTERS.get(kind, RTF_FILTER)),))
        answer.update(self.describe(document))

        plain = request.get("text")
        layout = request.get("layout")
        if layout and is_typewriter(answer["font"], answer["size"]):
            plain = None  # a work in typewriter layout keeps its own lines
        if plain:
            if layout:
                # The lines of the layout need a view, which the model gets only now, with
                # its comments gone.
                self.desktop.loadComponentFromURL(
                    "private:object", "_blank", 0, (prop("Model", document), prop("Hidden", True)))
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

    @staticmethod
    def describe(document):
        """The page margins and header of the text's first page and the font of its end."""
        answer = {}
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


def printed_form(document):
    """Makes the loaded model the document as it would print: comments out, tracked
    insertions in, tracked deletions out, the text of drawing shapes in text boxes. Only the
    model in memory changes, never the file."""
    comments = []
    fields = document.getTextFields().createEnumeration()
    while fields.hasMoreElements():
        field = fields.nextElement()
        if field.supportsService(COMMENT):
            comments.append(field)
    for comment in comments:
        comment.dispose()
    # A drawing shape keeps its text in the drawing layer, which the RTF export leaves
    # out; given a text frame of its own (a text box) the text goes with the document.
    shapes = document.getDrawPage()
    for index in range(shapes.getCount()):
        shape = shapes.getByIndex(index)
        try:
            if (shape.getPropertySetInfo().hasPropertyByName("TextBox") and not shape.TextBox
                    and shape.getString()):
                words = shape.getString()
                shape.TextBox = True
                shape.TextBoxContent.getText().setString(words)
        except Exception:
            pass  # a shape that cannot have a text box keeps its text to itself
    document.RecordChanges = False
    deletions = []
    redlines = document.getRedlines().createEnumeration()
    while redlines.hasMoreElements():
        redline = redlines.nextElement()
        if redline.RedlineType == "Delete":
            deletions.append((redline.RedlineStart, redline.RedlineEnd))
    for start, end in deletions:
        cursor = start.getText().createTextCursorByRange(start)
        cursor.gotoRange(end, True)
        cursor.setString("")


def plain_conversion(soffice, profile, request):
    """Converts the request's document by a `soffice --convert-to` process of its own with
    the private profile, into a fresh temporary folder; no plain text, no layout. Raises
    with the reason when that fails too."""
    source = os.path.abspath(request["source"])
    target = os.path.abspath(request["target"])
    kind = os.path.splitext(target)[1].lower()
    extension = kind[1:] if kind in FILTERS else "rtf"
    folder = tempfile.mkdtemp(prefix="kopirex-convert-")
    try:
        # The source goes as a file URL, so no name is read as an option or a command.
        arguments = [soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(
                         os.path.abspath(profile)),
                     "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                     "--nolockcheck",
                     "--convert-to", "%s:%s" % (extension, FILTERS.get(kind, RTF_FILTER)),
                     "--outdir", folder, uno.systemPathToFileUrl(source)]
        try:
            subprocess.run(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=PLAIN_CONVERSION_TIMEOUT_S,
                           check=False)
        except subprocess.TimeoutExpired:
            raise RuntimeError("the plain conversion took too long")
        written = [name for name in os.listdir(folder) if name.endswith("." + extension)]
        if len(written) != 1:
            raise RuntimeError("the plain conversion wrote no document")
        shutil.move(os.path.join(folder, written[0]), target)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Helper:
    """Answers the requests; keeps one LibreOffice, started again after it died."""

    def __init__(self, soffice, profile):
        self.soffice = soffice
        self.profile = profile
        self.office = Office(soffice, profile)
        self.version = self.office.version

    def running_office(self):
        if self.office is not None and not self.office.alive():
            self.office.kill()
            self.office = None
        if self.office is None:
            self.office = Office(self.soffice, self.profile)
        return self.office

    def answer(self, request):
        try:
            office = self.running_office()
        except Exception as error:
            self.office = None
            return {"ok": False, "error": str(error)}
        try:
            return office.convert(request)
        except LibreOfficeDied as error:
            office.kill()
            self.office = None
            return self.retry(request, str(error))
        except Exception as error:
            return {"ok": False, "error": str(error)}

    def retry(self, request, died):
        """The conversion once more by the way that works from the command line; the page
        facts are then read from the converted document by a fresh LibreOffice."""
        try:
            plain_conversion(self.soffice, self.profile, request)
        except Exception as error:
            return {"ok": False, "crashed": True,
                    "error": "LibreOffice died (%s); %s" % (died, error)}
        answer = {"ok": True, "version": self.version, "retried": True, "margins": 0,
                  "header": "", "font": "", "size": 0.0}
        try:
            document = self.running_office().load(request["target"])
            try:
                answer.update(Office.describe(document))
            finally:
                document.close(True)
        except Exception:
            if self.office is not None and not self.office.alive():
                self.office.kill()
                self.office = None
        return answer

    def quit(self):
        if self.office is not None:
            self.office.quit()


def main():
    soffice, profile = sys.argv[1], sys.argv[2]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    out = sys.stdout
    try:
        helper = Helper(soffice, profile)
    except Exception as error:
        out.write(json.dumps({"ok": False, "error": str(error)}) + "\n")
        out.flush()
        return 1
    out.write(json.dumps({"ok": True, "ready": True, "version": helper.version}) + "\n")
    out.flush()
    try:
        for line in sys.stdin:
            try:
                request = json.loads(line)
            except ValueError:
                continue
            if request.get("op") == "quit":
                break
            out.write(json.dumps(helper.answer(request)) + "\n")
            out.flush()
    finally:
        helper.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
