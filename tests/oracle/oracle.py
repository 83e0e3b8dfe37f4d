#!/usr/bin/env python3
"""Independent check of the command line's check tables.

Random designs are written as design files from the rows of a real catalogue; each is checked
with `CrvPlx --check --json`, and every cell, the caption, the outcome and the messages are
compared with the same checks worked out here, straight from the formulas.

The designs are checked on a throw-away installation holding a copy of CATALOGUE (made from
data/catalogue.sql), so what anyone did with the build's own installation does not matter.

usage: oracle.py CRVPLX CATALOGUE PASSWORD COUNT [SEED]
"""
import decimal
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile


def num_text(v):
    """Plain decimal text: 15 significant digits, no trailing zeros."""
    if v == 0:
        return "0"
    s = format(v, ".15G")
    mant, _, exp = s.partition("E")
    if "." in mant:
        mant = mant.rstrip("0").rstrip(".")
    if mant == "-0":
        mant = "0"
    return mant + ("E" + exp if exp else "")


def dround(v, places=0):
    """Rounds as a designer does by hand: on the value's 15-significant-digit decimal text,
    a half going to the even neighbour (2.675 gives 2.68 although its double lies below)."""
    if v == 0 or not math.isfinite(v):
        return v
    text = decimal.Decimal(format(v, ".15G"))
    q = text.quantize(decimal.Decimal(1).scaleb(-places), rounding=decimal.ROUND_HALF_EVEN)
    return float(q) + 0.0


def cell(v, places):
    return num_text(dround(v, places))


def pct(ratio):
    return cell(100 * dround(ratio, 2), 0) + "%"


class MathFault(Exception):
    pass


def div(a, b):
    if b == 0:
        raise MathFault()
    return a / b


def sqrt(v):
    if v < 0:
        raise MathFault()
    return math.sqrt(v)


def to_int16(v):
    r = dround(v)
    if r < -32768 or r > 32767:
        raise MathFault()
    return int(r)


# ------------------------------------------------------------------ catalogue

def query(db, key, sql):
    out = subprocess.run(["sqlcipher", db], input=f"PRAGMA key='{key}';\n.mode list\n.separator |\n{sql};\n",
                         capture_output=True, text=True, check=True).stdout
    rows = [line.split("|") for line in out.splitlines() if line and line != "ok"]
    return rows


def load_catalogue(ini):
    base = dbdir = pxdb = ""
    key = "QmRv"
    section = ""
    for line in open(ini, encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            section = line.strip("[]").upper()
        elif "=" in line:
            k, v = line.split("=", 1)
            k = k.strip().upper()
            if section == "DIRS" and k == "BASEDIR":
                base = v.strip()
            elif section == "DIRS" and k == "DBDIR":
                dbdir = v.strip()
            elif section == "FILES" and k == "PXDB":
                pxdb = v.strip()
            elif section == "DATABASE" and k == "PASSWORD":
                key = v.strip()
    # An empty or relative base folder is the configuration file's own folder.
    base = os.path.join(os.path.dirname(os.path.abspath(ini)), base.replace("\\", "/"))
    db = os.path.join(base, dbdir, pxdb)
    consts = {}
    for name, value in query(db, key, "SELECT Const_Name, Const_Value FROM Constants"):
        consts[name.strip().upper()] = float(value)
    products = {}
    cols = ["ID", "Product_Desc", "ShearModElas", "ModElas", "FlexStres", "CompPerpPar", "CompPerpPerp",
            "CompPar", "HorizShr", "SizeFact", "PlankFlexStress", "PlankHorizShr", "PlankCompPerp",
            "PlankSizeFact", "Orientation_Desc"]
    sql = ("SELECT P.ID, P.Product_Desc, PS.ShearModElas, PS.ModElas, PS.FlexStres, PS.CompPerpPar, "
           "PS.CompPerpPerp, PS.CompPar, PS.HorizShr, PS.SizeFact, PS.PlankFlexStress, PS.PlankHorizShr, "
           "PS.PlankCompPerp, PS.PlankSizeFact, VO.Orientation_Desc FROM Products AS P INNER JOIN "
           "Product_Specs AS PS ON PS.Product_ID = P.ID AND PS.Orientation_ID = P.Orientation_ID "
           "LEFT JOIN Valid_Orientations AS VO ON VO.Orientation_ID = P.Orientation_ID "
           "WHERE P.Product_Available <> 0")
    for row in query(db, key, sql):
        d = dict(zip(cols, row))
        for c in cols[2:14]:
            d[c] = float(d[c]) if d[c] else 0.0
        products[int(d["ID"])] = d
    sizes = []
    sql = ("SELECT PS.Product_ID, VW.Width_Desc, VD.Depth_Desc, PS.[Column], PS.Stud, PS.Header, "
           "PS.Max_Ply_ID_Column, PS.Max_Ply_ID_Stud, PS.Max_Ply_ID_Header FROM Product_Sizes AS PS "
           "INNER JOIN Valid_Widths AS VW ON VW.Width_ID = PS.Width_ID INNER JOIN Valid_Depths AS VD "
           "ON VD.Depth_ID = PS.Depth_ID")
    for row in query(db, key, sql):
        pid = int(row[0])
        if pid not in products:
            continue
        sizes.append({"product": pid, "width": float(row[1]), "depth": float(row[2]),
                      "C": float(row[3]) != 0, "S": float(row[4]) != 0, "H": float(row[5]) != 0,
                      "maxC": int(float(row[6])), "maxS": int(float(row[7])), "maxH": int(float(row[8]))})
    gust = {}
    for code, exposure, lo, hi, value in query(db, key, "SELECT TRIM(BuildingCode), ExposureType, ARH_Min, "
                                                        "ARH_Max, Gust FROM Gust_Values ORDER BY rowid"):
        gust.setdefault((code.upper(), exposure.upper()), []).append((float(lo), float(hi), float(value)))
    consts["_gust"] = gust
    return consts, products, sizes


def ubc_gust(consts, exposure, height):
    for lo, hi, value in consts["_gust"].get(("UBC", exposure), []):
        if lo <= height <= hi:
            return value
    return None


# ------------------------------------------------------------------ the checks

def member_rows(st, msgs):
    rows = []
    work = {}

    def run(name, label, body):
        try:
            return body()
        except MathFault:
            msgs.append(("Error", f"There was an error while proccessing the {label} formulas.  "
                                  f"Please check the information and try again."))
            rows.append([name, "", "", "", "Failed"])
            return False

    stud = st["type"] == "S"
    b = st["width"] * st["plies"]
    d = st["depth"]
    L = st["height"] * 12
    p = st["product"]

    def bending():
        cr = 1.04 if stud else 1.0
        CF = 0 if d == 0 else (12 / d) ** p["SizeFact"]
        work["w"] = st["wind"] * st["trib"] / 12
        M = work["w"] * L ** 2 / 8
        work["I"] = b * d ** 3 / 12
        work["fb"] = 6 * M / (b * d ** 2)
        c = st["const"]
        work["Fpb"] = (p["FlexStres"] * st["cdbend"] * c["WSF"] * c["TEMP"] * c["BSF"] * CF * c["VOL"] *
                       c["FLAT"] * cr * c["CURV"] * c["FORM"])
        design = work["fb"] * b * d ** 2 / 72
        allow = work["Fpb"] * b * d ** 2 / 72
        ratio = div(design, allow)
        ok = ratio <= 1.02
        rows.append(["Bending (ft. pounds)", cell(design, 0), cell(allow, 0), pct(ratio), "Passed" if ok else "Failed"])
        return ok

    def deflection():
        wd = work["w"] if st["code"].upper() == "UBC" else st["dp"] * st["trib"] / 12
        E, G = p["ModElas"], p["ShearModElas"]
        delta = div(5 * wd * L ** 4, 384 * E * work["I"]) + div(1.5 * wd * L ** 2, b * d * 8 * G)
        R = 999 if delta == 0 else min(L / delta, 999)
        if stud:
            n = to_int16(st["const"]["STUDDEFL"])
            s_lim = st["const"]["STUDDEFLSTATIC"]
        else:
            n = to_int16(st["const"]["DEFL"])
            s_lim = st["const"]["COLDEFLSTATIC"]
        allow = div(L, n)
        if s_lim < allow:
            allow = s_lim
        ok = div(delta, allow) <= 1.02
        rows.append(["Deflection (inches)", cell(delta, 2), cell(allow, 2), "L/" + cell(R, 0), "Passed" if ok else "Failed"])
        return ok

    def shear():
        V = work["w"] * (L / 2 - d)
        fv = to_int16(3 * V / (2 * b * d))
        design = fv * b * d * 2 / 3
        allow = p["HorizShr"] * b * d
        ratio = div(design, allow)
        ok = ratio <= 1.02
        rows.append(["Shear (pounds)", cell(design, 0), cell(allow, 0), pct(ratio), "Passed" if ok else "Failed"])
        return ok

    def slenderness():
        work["lb"] = st["ulb"] * 12 / b
        work["ld"] = st["height"] * 12 * 0.85 / d
        across = work["lb"] > work["ld"]
        work["lam"] = work["lb"] if across else work["ld"]
        ok = work["lam"] <= 50
        rows.append(["Slenderness " + ("(WIDTH)" if across else "(DEPTH)"), cell(work["lam"], 0), "50",
                     cell(100 * work["lam"] / 50, 0) + "%", "Passed" if ok else "Failed"])
        return ok

    def compression():
        c = st["const"]
        E = p["ModElas"]
        Fcs = p["CompPar"] * st["cdcomp"] * c["WSF"] * c["TEMP"]
        FcE = div(st["kce"] * E, work["lam"] ** 2)
        work["FcE1"] = div(st["kce"] * E, work["ld"] ** 2)
        across = work["lb"] > work["ld"]
        kf = 0.6 if (across and st["plies"] > 1) else 1.0

        def stability(fce, k):
            alpha = div(fce, Fcs)
            A = div(1 + alpha, 2 * st["c"])
            return k * (A - sqrt(A ** 2 - div(alpha, st["c"])))

        cp = stability(FcE, kf)
        if st["plies"] > 1:
            # Several plies: the other axis too, taken only when strictly weaker.
            other_kf = 1.0 if across else 0.6
            other = stability(div(st["kce"] * E, (work["ld"] if across else work["lb"]) ** 2), other_kf)
            if other < cp:
                cp, kf = other, other_kf
        Cp = dround(cp, 2)
        work["Fpc"] = Cp * Fcs
        allow = b * d * work["Fpc"]
        work["fc"] = st["axial"] / (b * d)
        ratio = div(st["axial"], allow)
        ok = ratio <= 1.02
        rows.append(["Compression (pounds)", cell(st["axial"], 0), cell(allow, 0), pct(ratio), "Passed" if ok else "Failed"])
        if ok:
            plate = c["PL"] * (st["width"] + 0.375) / st["width"] if stud else c["PL"]
            if work["fc"] >= plate:
                msgs.append(("Compression Value Error", "Maximum Plate compression value (fcPerp) has been exceeded.\r\n"
                                                       "Plate compression value can be set in your system defaults."))
        return ok

    def combined():
        fc, Fpc, fb, Fpb, FcE1 = work["fc"], work["Fpc"], work["fb"], work["Fpb"], work["FcE1"]
        csi = dround(div(fc, Fpc) ** 2 + div(fb + fc * (1 + 0.234 * div(fc, FcE1)), Fpb * (1 - div(fc, FcE1))), 2)
        # At or past the buckling stress the interaction's denominator is not positive.
        ok = fc < FcE1 and 0 <= csi <= 1.02
        rows.append(["Combined Bending & Compression", num_text(csi), "1", pct(csi), "Passed" if ok else "Failed"])
        return ok

    run("Bending", "Bending", bending)
    run("Deflection", "Deflection", deflection)
    run("Shear", "Shear", shear)
    run("Slenderness", "Slenderness", slenderness)
    run("Compression", "Compression", compression)
    run("Combined Bending & Compression", "Combined Bending & Compression", combined)
    return rows


def header_rows(st, msgs):
    rows = []
    p = st["product"]
    c = st["const"]
    L = st["height"] + 0.25
    b = st["width"] * st["plies"]
    d = st["depth"]
    E = p["ModElas"]
    w = st["axial"]
    plf = st["plf"]
    span = st["height"]
    work = {}

    def verdict(ok):
        return "Passed" if ok else "Failed"

    try:
        lu = L * 12
        le = 2.061 * lu if div(lu, d) < 7 else 1.631 * lu + 3 * d
        RB = sqrt(div(le * d, b ** 2))
        FbE = div(0.61 * E, RB ** 2)
        FbStar = 1 * p["FlexStres"] * div(12, d) ** p["SizeFact"]
        work["FbStar"] = FbStar
        M1 = w * L ** 2 / 8
        fb1 = div(72 * M1, b * d ** 2)
        work["fb1"] = fb1
        if (p["Orientation_Desc"] or "").upper() == "PLANK" or d == b:
            CL = 1
        else:
            r = div(FbE, FbStar)
            CL = (1 + r) / 1.9 - sqrt(((1 + r) / 1.9) ** 2 - r / 0.95)
        Fb1p = FbStar * CL
        fb2 = div(plf * L ** 2 / 8 * 72, d * b ** 2)
        Fb2p = 1.6 * p["PlankFlexStress"] * div(12, b) ** p["PlankSizeFact"] * 1
        ratio = div(fb1, Fb1p)
        if ratio <= 1.02:
            ratio = div(fb1, Fb1p * st["cdcomp"]) + div(fb2, Fb2p * (1 - div(fb1, FbE) ** 2))
        # Below zero only beyond the critical buckling stress: never a pass.
        rows.append(["Bi-Axial", cell(ratio, 2), "1", cell(ratio * 100, 0) + "%",
                     verdict(fb1 < FbE and 0 <= ratio <= 1.02)])
    except MathFault:
        rows.append(["Bi-Axial", "", "", "", "Failed"])

    dv = div(270 * w * L ** 4, E * b * d ** 3) + div(28.8 * w * L ** 2, E * b * d)
    dva = min(L * 12 / 240, 0.3125) if 0.3125 < L * 12 / 240 else L * 12 / 240
    rv = 999 if dv == 0 else min(L * 12 / dv, 999)
    rows.append(["Vertical Deflection (inches)", cell(dv, 3), cell(dva, 3), "L/" + cell(rv, 0),
                 verdict(dround(dv, 3) <= dround(dva, 3))])
    n = to_int16(c["HDRDEFL"])
    wl = st["dp"] * st["trib"]
    dl = div(wl * 270 * L ** 4, E * d * b ** 3) + div(wl * 28.8 * L ** 2, E * d * b)
    dla = L * 12 / n
    if c["HDRDEFLSTATIC"] < dla:
        dla = c["HDRDEFLSTATIC"]
    rl = 999 if dl == 0 else min(L * 12 / dl, 999)
    rows.append(["Lateral Deflection (inches)", cell(dl, 3), cell(dla, 3), "L/" + cell(rl, 0),
                 verdict(dround(dl, 3) <= dround(dla, 3))])

    V1 = w * (L / 2 - d / 12)
    V2 = plf * (L / 2 - st["width"] / 12)
    fv1 = 3 * V1 / (2 * b * d)
    fv2 = 3 * V2 / (2 * b * d)
    Fv1p = p["HorizShr"] * st["cdcomp"]
    Fv2p = p["PlankHorizShr"] * st["cdbend"]
    vertical = fv1 / Fv1p > fv2 / Fv2p
    fv, Fvp = (fv1, Fv1p) if vertical else (fv2, Fv2p)
    design = fv * b * d * 2 / 3
    allow = Fvp * b * d / 1.5
    percent = design / allow * 100
    ok = percent <= 102
    rows.append(["Shear (pounds)", cell(design, 0), cell(allow, 0) if ok else num_text(allow),
                 cell(percent, 0) + "%", verdict(ok)])

    lb = (span / 2 * w) / (c["PL"] * b)
    for step in (1.5, 3, 4.5, 6):
        if lb <= step:
            lb = step
            break
    else:
        msgs.append(("Bearing Length Error",
                     "Bearing length exceeds 4 trimmers.  Verify loads, member width, and Plate capacity."))
    rows.append(["Bearing Length (inches)", cell(lb, 2) + '"', "N/A", "N/A", "Passed"])

    if "fb1" not in work:
        rows.append(["Unbraced Length (inches)", "", "", "", "Failed"])
        return rows
    fb1, FbStar = work["fb1"], work["FbStar"]
    if fb1 >= FbStar:
        rows.append(["Unbraced Length (inches)", "N/A", num_text(span * 12), "N/A", "Failed"])
        return rows
    limit = 0.609 * E / 50 ** 2
    if fb1 >= 2 / 3 * FbStar:
        RBmax = (3 * (1 - fb1 / FbStar)) ** 0.25 * 0.956 * math.sqrt(E / FbStar) * 1
    elif fb1 > limit:
        RBmax = math.sqrt(0.609 * E / fb1) * 1
    elif fb1 == limit:
        RBmax = 0
    else:
        RBmax = 50
    le = RBmax ** 2 * b ** 2 / d
    lu = le / 1.84 if (le / 1.84) / d >= 14.3 else (le - 3 * d) / 1.63
    if lu > span * 12:
        lu = span * 12
    elif lu > 50 * st["width"]:
        lu = 50 * st["width"]
    ok = not (lu < span * 12)
    rows.append(["Unbraced Length (inches)", cell(lu, 2) if ok else num_text(lu), num_text(span * 12), "N/A", verdict(ok)])
    return rows


# ------------------------------------------------------------------ designs

FACTORS = [0.9, 1.0, 1.15, 1.25, 1.33, 1.6]


def random_design(rng, products, sizes):
    mtype = rng.choice("CSH")
    offered = [s for s in sizes if s[mtype] and s["max" + mtype] > 0]
    size = rng.choice(offered)
    plies = rng.randint(1, size["max" + mtype])
    prod = products[size["product"]]
    code = rng.choice(["IBC", "IBC", "IBC", "UBC", "Wisconsin", "BOCA"])
    if mtype == "H":
        height = rng.randrange(6, 33) / 2          # 3 to 16 ft rough opening
        axial = rng.randrange(2, 41) * 50          # plf
        ulb = height
    else:
        height = rng.randrange(16, 49) / 2 if mtype == "S" else rng.randrange(16, 61) / 2
        axial = rng.randrange(2, 81) * 250
        ulb = rng.choice([1, 2, 4, 6, 8]) if mtype == "C" else rng.choice([0.5, 1, 2, 4])
        ulb = min(ulb, height)
    trib = rng.choice([1, 1.5, 2, 3, 4, 6]) if mtype != "S" else rng.choice([1, 1.5, 2])
    wind = rng.choice([rng.randrange(10, 120) / 2, rng.randrange(10, 120) / 2, 3, 120,
                       rng.randrange(500, 6000) / 100])
    return {"type": mtype, "product": prod, "width": size["width"], "depth": size["depth"],
            "plies": plies, "height": height, "trib": trib, "axial": axial, "ulb": ulb,
            "uld": height, "wind": wind, "code": code, "kf": rng.choice([1, 0.6]),
            "cdcomp": rng.choice(FACTORS), "cdbend": rng.choice(FACTORS)}


def design_file(ds):
    p = ds["product"]
    lines = [
        ("MemberType", ds["type"]), ("TributaryWidth", num_text(ds["trib"])), ("Height", num_text(ds["height"])),
        ("Width", num_text(ds["width"])), ("Plies", str(ds["plies"])), ("Depth", num_text(ds["depth"])),
        ("ShearModulusElasticity", "0"), ("ModulusElasticity", "0"), ("FlexuralStress", "0"),
        ("CompressionPerpParallel", "0"), ("CompressionPerpPerpendicular", "0"), ("CompressionParallel", "0"),
        ("HorizontalShear", "0"), ("SizeFactor", "0"), ("ProductTypeID", p["ID"]), ("ProductType", p["Product_Desc"]),
        ("UnbracedLengthWidth", num_text(ds["ulb"])), ("UnbracedLengthDepth", num_text(ds["uld"])),
        ("CompressionDurationFactor", "%.2f" % ds["cdcomp"]), ("BendingDurationFactor", "%.2f" % ds["cdbend"]),
        ("AxialLoad", num_text(ds["axial"])), ("KF", num_text(ds["kf"])), ("KCE", "0.5"), ("C", "0.8"),
        ("WindLoadPLF", num_text(ds["trib"] * ds["wind"])), ("WindLoad", num_text(ds["wind"])),
        ("BuildingCode", ds["code"]),
    ]
    if ds["code"].upper() != "WISCONSIN":
        lines += [("MeanRoofHght", "25"), ("BasicWindSpeed", "90 Mph"), ("OccupancyType", "Category II Structure"),
                  ("HurricaneArea", "0"), ("TribWidthIndex", num_text(ds["trib"])), ("ExposureType", "C"),
                  ("Importance", "1")]
    lines += [("DeflectionPressure", "1"), ("NailType", ""), ("NailSize", "0"), ("NailQTY", "0")]
    return "".join(f"{k}={v}\r\n" for k, v in lines).encode("cp1252")


def expected(ds, consts):
    msgs = []
    # The psf box gets the file's wind load and rounds it to one decimal; entering the member
    # tab puts the rounded value back, which runs the box's change rule again when the text
    # differs: for a UBC design that rule takes the deflection pressure from the gust table.
    wind = dround(ds["wind"], 1)
    dp = wind * 0.7
    if ds["code"].upper() == "UBC":
        ce = ubc_gust(consts, "C", 25)
        if ce is None:
            msgs.append(("Error", "Gust COULD NOT be determined."))
            ce = 0
        if num_text(ds["wind"]) != num_text(wind):
            dp = ce * 0.8 * 90 * 1
    if wind < 5:
        msgs.append(("Error", "The minimum wind load (psf) is 5 psf.  Resetting value to minimum allowed."))
        wind = 5
        dp = wind * 0.7
    elif wind > 114:
        msgs.append(("Error", "The maximum wind load (psf) is 114 psf.  Resetting value to maximum allowed."))
        wind = 114
        dp = wind * 0.7
    c = {k: consts.get(k, 0.0) for k in ["WSF", "TEMP", "BSF", "VOL", "FLAT", "CURV", "FORM", "DEFL", "STUDDEFL",
                                         "HDRDEFL", "COLDEFLSTATIC", "STUDDEFLSTATIC", "HDRDEFLSTATIC", "PL"]}
    for k in ["WSF", "TEMP", "BSF", "VOL", "FLAT", "CURV", "FORM", "DEFL"]:
        c[k] = dround(c[k])
    prod = dict(ds["product"])
    if ds["depth"] == ds["width"] * ds["plies"]:
        for a, b in (("FlexStres", "PlankFlexStress"), ("HorizShr", "PlankHorizShr"), ("CompPerpPar", "PlankCompPerp")):
            prod[a] = prod[b] = min(prod[a], prod[b])
    ulb = ds["ulb"] * 12 / 12
    if ds["type"] == "C" and ulb == 0:
        ulb = 8
    if ds["type"] == "S" and ulb < 1:
        ulb = 1
    st = {"type": ds["type"], "product": prod, "width": ds["width"], "plies": ds["plies"], "depth": ds["depth"],
          "height": ds["height"] * 12 / 12, "trib": ds["trib"], "axial": ds["axial"], "ulb": ulb,
          "wind": wind, "dp": dp, "plf": ds["trib"] * 12 / 12 * wind, "code": ds["code"],
          "kce": consts["KCE"], "c": consts["C"], "cdcomp": ds["cdcomp"], "cdbend": ds["cdbend"], "const": c}
    rows = header_rows(st, msgs) if ds["type"] == "H" else member_rows(st, msgs)
    caption = 'Structural Check (%s" x %s" %s (Plies: %d))' % (num_text(ds["width"]), num_text(ds["depth"]),
                                                              ds["product"]["Product_Desc"], ds["plies"])
    return caption, rows, msgs


def installation(folder, catalogue, password):
    """A throw-away installation in `folder` with a copy of `catalogue`; returns its INI."""
    os.makedirs(os.path.join(folder, "BIN"))
    shutil.copyfile(catalogue, os.path.join(folder, "BIN", "KP-Wall.dat"))
    ini = os.path.join(folder, "CrvPlx.Ini")
    with open(ini, "w", encoding="utf-8") as f:
        f.write(f"[DIRS]\nBASEDIR={folder}\nDBDIR=BIN\nPICDIR=Pictures\nJOBDIR=Jobs\nDOCDIR=Docs\n"
                f"[FILES]\nPXDB=KP-Wall.dat\n[DATABASE]\nPASSWORD={password}\n")
    for sub in ("Pictures", "Jobs", "Docs"):
        os.makedirs(os.path.join(folder, sub))
    return ini


def main():
    crvplx, catalogue, password, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 20261213
    rng = random.Random(seed)
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        ini = installation(os.path.join(tmp, "installation"), catalogue, password)
        consts, products, sizes = load_catalogue(ini)
        designs, paths = [], []
        for i in range(count):
            ds = random_design(rng, products, sizes)
            path = os.path.join(tmp, f"d{i:04}.kpw")
            with open(path, "wb") as f:
                f.write(design_file(ds))
            designs.append(ds)
            paths.append(path)
        out = subprocess.run([crvplx, "--check", *paths, "--json", "--ini", ini], capture_output=True, text=True)
        results = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
        if len(results) != count:
            print(f"expected {count} results, got {len(results)}\n{out.stderr}")
            return 1
        for ds, path, got in zip(designs, paths, results):
            caption, rows, msgs = expected(ds, consts)
            got_msgs = [(m["title"], m["text"]) for m in got["messages"]]
            problems = []
            if got["caption"] != caption:
                problems.append(f"caption {got['caption']!r} != {caption!r}")
            if got["rows"] != rows:
                for g, w in zip(got["rows"], rows):
                    if g != w:
                        problems.append(f"row {g} != {w}")
                if len(got["rows"]) != len(rows):
                    problems.append(f"{len(got['rows'])} rows != {len(rows)}")
            if got_msgs != msgs:
                problems.append(f"messages {got_msgs} != {msgs}")
            want_all = all(r[4] == "Passed" for r in rows)
            if got["all_passed"] != want_all or got["outcome"] != "PASS":
                problems.append(f"outcome {got['outcome']} all_passed {got['all_passed']}")
            if problems:
                failures += 1
                print(f"{os.path.basename(path)} ({ds['type']} {ds['product']['Product_Desc']} {ds['width']}x{ds['plies']}"
                      f" d{ds['depth']} h{ds['height']}):")
                for p in problems:
                    print("   ", p)
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
