#!/usr/bin/env python3
# Joins text documents into one, each after a page break, with a headless
# LibreOffice of its own (private profile) driven through UNO.
# Usage: join_documents.py --soffice PROG --profile URL --output FILE DOC...
# start_office and stop_office serve any script that imports this one.
import argparse
import os
import signal
import subprocess
import sys
import time
import uuid

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    # The bridge of python3-uno is a package of its own: say which.
    sys.stderr.write("Не найден модуль UNO, нужный для соединения документов. Установите пакет python3-uno.\n")
    sys.exit(3)

FILTERS = {".odt": "writer8", ".doc": "MS Word 97", ".docx": "MS Word 2007 XML", ".pdf": "writer_pdf_Export"}


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Stopped(Exception):
    """The caller gave up waiting (SIGTERM): the office is ended at once."""


def stop(signum, frame):
    raise Stopped()


def start_office(soffice, options):
    """Starts a headless office with options (its profile) and connects to it
    through UNO; gives the process and the component context, None when the
    office ended without answering. The caller's timeout bounds the wait."""
    pipe = "verizad" + uuid.uuid4().hex
    office = subprocess.Popen([soffice] + options + ["--headless", "--invisible", "--nologo", "--norestore",
                                                     "--nodefault", "--nolockcheck",
                                                     "--accept=pipe,name=%s;urp;" % pipe], start_new_session=True)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        while True:
            try:
                return office, resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            except NoConnectException:
                if office.poll() is not None:
                    return office, None
                time.sleep(0.1)
    except BaseException:
        stop_office(office, True)
        raise


def stop_office(office, at_once=False):
    signal.signal(signal.SIGTERM, signal.SIG_IGN)  # the cleanup is not cut short
    # soffice is a launcher: its office process is a child in the same group.
    try:
        if not at_once:
            office.wait(timeout=30)
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(office.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def main():
    signal.signal(signal.SIGTERM, stop)
    ap = argparse.ArgumentParser()
    ap.add_argument("--soffice", required=True)
    ap.add_argument("--profile", required=True)
    ap.add_argument("--output", required=True)
    ap.add_argument("documents", nargs="+")
    a = ap.parse_args()
    ext = os.path.splitext(a.output)[1].lower()
    if ext not in FILTERS:
        print("unsupported output type: " + ext, file=sys.stderr)
        return 2
    stopped = False
    office = None
    try:
        office, ctx = start_office(a.soffice, ["-env:UserInstallation=" + a.profile])
        if ctx is None:
            print("LibreOffice did not start", file=sys.stderr)
            return 3
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        hidden = (prop("Hidden", True),)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(a.documents[0])), "_blank", 0, hidden)
        if doc is None:
            print("cannot open " + a.documents[0], file=sys.stderr)
            return 4
        try:
            text = doc.getText()
            for path in a.documents[1:]:
                cursor = text.createTextCursor()
                cursor.gotoEnd(False)
                text.insertControlCharacter(cursor, 0, False)  # PARAGRAPH_BREAK
                cursor.gotoEnd(False)
                cursor.setPropertyValue("BreakType", uno.Enum("com.sun.star.style.BreakType", "PAGE_BEFORE"))
                cursor.insertDocumentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), ())
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(a.output)),
                           (prop("FilterName", FILTERS[ext]), prop("Overwrite", True)))
        finally:
            doc.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass
        return 0
    except Stopped:
        stopped = True
        return 143
    finally:
        if office is not None:
            stop_office(office, stopped)


if __name__ == "__main__":
    sys.exit(main())
