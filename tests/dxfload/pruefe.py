#!/usr/bin/env python3
# Reads a DXF file with ezdxf, once strictly and once through its recovery, and audits it; prints what
# either found. Exit code 0 only when the file was read, the recovery had nothing to repair and the
# audit found neither errors nor anything to fix.
import sys

import ezdxf
from ezdxf import recover

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as fehler:  # a file ezdxf cannot read at all
    print("nicht lesbar:", fehler)
    sys.exit(2)
try:
    _, wiederhergestellt = recover.readfile(sys.argv[1])
except Exception as fehler:
    print("nicht wiederherstellbar:", fehler)
    sys.exit(2)
pruefung = doc.audit()
befunde = 0
for name, auditor in (("Wiederherstellung", wiederhergestellt), ("Prüfung", pruefung)):
    for f in auditor.errors:
        print(name, "Fehler:", f.message)
    for f in auditor.fixes:
        print(name, "Korrektur:", f.message)
    befunde += len(auditor.errors) + len(auditor.fixes)
print(doc.dxfversion, len(doc.modelspace()), "Elemente")
sys.exit(1 if befunde else 0)
