#!/usr/bin/env python3
# Reads a DXF file with ezdxf and audits it; prints what the audit found. Exit code 0 only when the
# file was read and the audit found no errors.
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as fehler:  # a file ezdxf cannot read at all
    print("nicht lesbar:", fehler)
    sys.exit(2)
pruefung = doc.audit()
for f in pruefung.errors:
    print("Fehler:", f.message)
for f in pruefung.fixes:
    print("Korrektur:", f.message)
print(doc.dxfversion, len(doc.modelspace()), "Elemente")
sys.exit(1 if pruefung.has_errors else 0)
