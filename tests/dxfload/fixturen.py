#!/usr/bin/env python3
# Writes the DXF fixtures of the loader tests with ezdxf, in the versions R12, R2000 and R2018, and
# beside each drawing the lines and arcs ezdxf itself finds in it, in world coordinates (".erwartet":
# "L x1 y1 x2 y2" and "B cx cy r sx sy ex ey" with the start and end point of each arc).
import math
import os
import sys

import ezdxf
from ezdxf.math import Vec3

VERSIONEN = ["R12", "R2000", "R2018"]


def grund(doc, msp):
    msp.add_line((0, 0), (10, 0))
    msp.add_line((10, 0), (10, 5.5))
    msp.add_arc((5, 5), 2, 0, 90)
    msp.add_arc((-1.25, 3), 0.5, -90, 405)
    msp.add_circle((1, 1), 3)


def polylinie(msp, punkte, **kw):
    # points as (x, y, bulge); R12 knows only the old POLYLINE
    if msp.doc.dxfversion == "AC1009":
        p = msp.add_polyline2d([(x, y) for x, y, _ in punkte], **kw)
        for v, (_, _, b) in zip(p.vertices, punkte):
            v.dxf.bulge = b
        return p
    return msp.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in punkte], format="xyseb", **kw)


def bulges(doc, msp):
    polylinie(msp, [(0, 0, 1), (10, 0, 0), (10, 10, -0.5), (0, 10, 0)], close=True)
    polylinie(msp, [(20, 0, 0.25), (30, 5, -2), (40, 0, 0)], close=False)


def spiegel(doc, msp):
    unten = {"extrusion": (0, 0, -1)}
    msp.add_arc((5, 5), 2, 10, 80, dxfattribs=unten)
    msp.add_circle((3, 4), 1.5, dxfattribs=unten)
    polylinie(msp, [(0, 0, 0.5), (4, 0, 0), (4, 3, 0)], close=False, dxfattribs=unten)


def bloecke(doc, msp):
    innen = doc.blocks.new("INNEN", base_point=(1, 0))
    innen.add_line((1, 0), (3, 0))
    innen.add_arc((2, 0), 1, 0, 90)
    aussen = doc.blocks.new("AUSSEN", base_point=(0, 0))
    aussen.add_line((0, 0), (0, 4))
    aussen.add_blockref("INNEN", (5, 5), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2})
    msp.add_blockref("AUSSEN", (100, 50), dxfattribs={"rotation": 90, "xscale": 1.5, "yscale": 1.5})
    msp.add_blockref("INNEN", (0, -20), dxfattribs={"xscale": -1, "yscale": 1, "rotation": 45})
    msp.add_blockref("AUSSEN", (-50, 0), dxfattribs={"extrusion": (0, 0, -1), "rotation": 20})
    feld = msp.add_blockref("INNEN", (200, 0))
    feld.dxf.column_count = 3
    feld.dxf.column_spacing = 10
    feld.dxf.row_count = 2
    feld.dxf.row_spacing = 7


def uebrig(doc, msp):
    msp.add_line((0, 0), (1, 1))
    msp.add_text("Text")
    msp.add_point((2, 2))
    doc.layouts.active_layout().add_line((5, 5), (6, 6))
    if doc.dxfversion != "AC1009":
        msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
        msp.add_ellipse((0, 0), (3, 0), 0.5)
        hatch = msp.add_hatch()
        hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
    verzerrt = doc.blocks.new("VERZERRT")
    verzerrt.add_line((0, 0), (1, 0))
    verzerrt.add_arc((0, 0), 1, 0, 90)
    msp.add_blockref("VERZERRT", (10, 10), dxfattribs={"xscale": 2, "yscale": 1})


def wcs(e, p):
    return e.ocs().to_wcs(Vec3(p))


def sammle(e, aus):
    t = e.dxftype()
    if t == "LINE":
        s, z = e.dxf.start, e.dxf.end
        aus.append("L %.17g %.17g %.17g %.17g" % (s.x, s.y, z.x, z.y))
    elif t in ("ARC", "CIRCLE"):
        m = wcs(e, e.dxf.center)
        r = e.dxf.radius
        if t == "CIRCLE":
            a1, a2 = 0.0, 360.0
        else:
            a1, a2 = e.dxf.start_angle, e.dxf.end_angle
        p1 = wcs(e, Vec3(e.dxf.center) + Vec3.from_deg_angle(a1, r))
        p2 = wcs(e, Vec3(e.dxf.center) + Vec3.from_deg_angle(a2, r))
        # a mirrored system runs the other way round: the world start is the OCS end
        if e.dxf.extrusion.z < 0:
            p1, p2 = p2, p1
        aus.append("B %.17g %.17g %.17g %.17g %.17g %.17g %.17g" % (m.x, m.y, r, p1.x, p1.y, p2.x, p2.y))
    elif t in ("LWPOLYLINE", "POLYLINE", "INSERT"):
        if t == "INSERT" and e.mcount > 1:
            for teil in e.multi_insert():
                sammle(teil, aus)
            return
        if t == "INSERT" and abs(abs(e.dxf.xscale) - abs(e.dxf.yscale)) > 1e-12:
            for v in e.virtual_entities():
                if v.dxftype() == "LINE":
                    sammle(v, aus)
            return
        for v in e.virtual_entities():
            sammle(v, aus)


def main():
    ziel = sys.argv[1]
    os.makedirs(ziel, exist_ok=True)
    for version in VERSIONEN:
        for name, bau in [("grund", grund), ("bulges", bulges), ("spiegel", spiegel), ("bloecke", bloecke),
                          ("uebrig", uebrig)]:
            doc = ezdxf.new(version)
            msp = doc.modelspace()
            bau(doc, msp)
            pfad = os.path.join(ziel, "%s_%s.dxf" % (name, version))
            doc.saveas(pfad)
            aus = []
            for e in msp:
                sammle(e, aus)
            with open(pfad[:-4] + ".erwartet", "w") as f:
                f.write("\n".join(aus) + "\n")
    # Drawings for the import window, each giving one warning (or none).
    fenster = {
        "sauber": lambda m: (m.add_lwpolyline([(0, 0), (40, 0), (40, 20), (0, 20)], close=True),
                             m.add_circle((20, 10), 5)),
        "kurz": lambda m: m.add_lwpolyline([(0, 0), (10, 0), (10, 0.01)], close=True),
        "winzig": lambda m: m.add_lwpolyline([(0, 0), (10, 0), (10, 0.0005), (0, 10)], close=True),
        "offen": lambda m: m.add_line((0, 0), (10, 0)),
        "radius": lambda m: m.add_circle((0, 0), 10000.5),
        "radiusgrenze": lambda m: m.add_circle((0, 0), 10000),
    }
    for name, bau in fenster.items():
        doc = ezdxf.new("R2000")
        bau(doc.modelspace())
        doc.saveas(os.path.join(ziel, "fenster_%s.dxf" % name))
    # Broken files: a binary DXF, a file cut in half, text that is no DXF, an empty file.
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (1, 1))
    doc.saveas(os.path.join(ziel, "binaer.dxf"), fmt="bin")
    with open(os.path.join(ziel, "grund_R2000.dxf"), "rb") as f:
        ganz = f.read()
    with open(os.path.join(ziel, "halb.dxf"), "wb") as f:
        f.write(ganz[: len(ganz) // 2])
    with open(os.path.join(ziel, "unsinn.dxf"), "w") as f:
        f.write("Dies ist keine Zeichnung\nsondern nur Text\n")
    open(os.path.join(ziel, "leer.dxf"), "w").close()


if __name__ == "__main__":
    main()
