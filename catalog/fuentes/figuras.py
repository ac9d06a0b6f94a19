#!/usr/bin/env python3
"""Source of the bending-shape catalogue.

Writes Figuras.tsv, MedidaFigura.tsv, Marca.tsv and Validaciones.tsv (one
folder up) and the drawing geometry pictures/<code>.txt that the build-time
picture tool reads.  Edit the tables here and run `python3 figuras.py`.

Dimension letters name positions along the bar: A, C, E, G, I, K are legs
and sides in the order they are bent, B, D, F, H the bends between them.  A
bend only gets a line of its own when its angle is a value (angled bends,
triangle, trapezoids, hook angles of ties); a plain 90 degree corner is
implied.  Angles are bend angles (how far the bar turns), not the inside
angle of the corner.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOG = os.path.dirname(HERE)

# --- bar sizes ---------------------------------------------------------------
BARS = ["2", "3", "4", "5", "6", "7", "8", "10"]
WIRES = ["4", "4.5", "5", "5.5", "6", "6.5", "7", "7.5", "8", "8.5", "9", "9.5", "10"]
SIZES = BARS + [w + "mm" for w in WIRES]


def db_cm(size):
    """Nominal bar diameter in cm."""
    if size.endswith("mm"):
        return float(size[:-2]) / 10
    return int(size) * 2.54 / 8


def up(x, step=1):
    return int(math.ceil(x / step - 1e-9) * step)


# Standard hook legs (cm).  Bars: the standard-hook tables of the code (main
# reinforcement 90 and 180 degrees, stirrups 135 and 90 degrees); No. 2 and
# No. 10 stirrups are not in the tables and follow the same bar-diameter
# rule.  Ribbed wire: 16 db (90), 13 db (180, at least 8 cm), 12 db
# (135 tie hook, at least 9 cm: 75 mm extension plus the bend) and 11 db
# (90 tie hook, at least 6 cm).
HOOKS_BAR = {
    #     h90 h180 s135 s90
    "2": (10, 10, 9, 6),
    "3": (15, 13, 11, 10),
    "4": (20, 15, 12, 12),
    "5": (25, 18, 14, 15),
    "6": (30, 20, 20, 30),
    "7": (35, 25, 23, 35),
    "8": (40, 28, 27, 40),
    "10": (55, 43, 38, 55),
}


def hooks(size):
    if size in HOOKS_BAR:
        return HOOKS_BAR[size]
    d = float(size[:-2])
    return (up(1.6 * d), max(8, up(1.3 * d)), max(9, up(1.2 * d)), max(6, up(1.1 * d)))


def lap(size):
    """Lap of a hoop without hooks: 48 db up to No. 6, 60 db above, in 5 cm."""
    factor = 60 if size in ("7", "8", "10") else 48
    return max(20, up(factor * db_cm(size), 5))


def hoop_overlap(size):
    """Overlap of a hooked hoop or a hoop with legs: 10 db, at least 10 cm."""
    return max(10, up(10 * db_cm(size), 5))


def default(value, size):
    if value is None:
        return ""  # no default: the user types it (a straight bar's length)
    if isinstance(value, (int, float)):
        return value
    h90, h180, s135, s90 = hooks(size)
    return {"h90": h90, "h180": h180, "s135": s135, "s90": s90,
            "lap": lap(size), "overlap": hoop_overlap(size)}[value]


# Fabrication limits used by the value rules.
def machine_hook(size):
    """Shortest hook leg the benders can hold: 60 % of the standard one."""
    return up(0.6 * hooks(size)[0])


def machine_tie_hook(size):
    return up(0.6 * hooks(size)[2])


def stirrup_side(size):
    """Shortest stirrup side: the bend diameter plus two bar diameters."""
    return max(6, up(8 * db_cm(size)))


def hoop_diameter(size):
    """Smallest diameter a hoop or an arc can be rolled to."""
    return max(15, up(10 * db_cm(size), 5))


# --- shapes -----------------------------------------------------------------
L, G, D = "Longitud", "Grados", "Diametro"


def dim(letter, kind, value=0, show=1, equiv=""):
    return (letter, kind, value, show, equiv)


# Drawing: a turtle walk along the bar.  ("seg", length, label) draws a
# straight piece; ("turn", degrees, label, radius) bends left (+) or right
# (-); ("start", x, y, heading) places the pen; ("dim", x1, y1, x2, y2,
# label) draws a thin reference line (diameters, chords).  Labels are the
# dimension letters; angle letters are replaced by the Greek letter the
# dimension grid shows for them.
def seg(n, label=None):
    return ("seg", n, label)


def turn(a, label=None, radius=3):
    return ("turn", a, label, radius)


SHAPES = []


def shape(code, name, forma, dims, valor=None, draw=(), valor_letter=None):
    SHAPES.append(dict(code=code, name=name, forma=forma, dims=dims,
                       valor=valor, valor_letter=valor_letter, draw=draw if isinstance(draw, str) else list(draw)))


def hook135_in(label):
    return [seg(14, label)]


shape("000", "RECTA", "R", [dim("A", L, None)], "Valor", [seg(100, "A")], "A")

shape("101", "ESCUADRA", "L", [dim("A", L, "h90"), dim("C", L)], "Valor-C1",
      [("start", 0, 0, -90), seg(40, "A"), turn(90), seg(100, "C")], "C")

shape("102", "GANCHO 180", "J", [dim("A", L, "h180"), dim("C", L)], "Valor-C1",
      [("start", 0, 0, 90), seg(18, None), turn(180, "^A", 8), seg(100, "C")], "C")

shape("103", "DOBLEZ A ANGULO", "LA", [dim("A", L), dim("B", G, 45), dim("C", L)], "Valor-C1",
      [seg(60, "A"), turn(45, "B"), seg(80, "C")], "C")

shape("103A", "DOBLEZ A ANGULO CON GANCHO", "LA",
      [dim("A", L), dim("B", G, 45), dim("C", L), dim("E", L, "h90")], "Valor-C1-C4",
      [seg(60, "A"), turn(45, "B"), seg(80, "C"), turn(-90), seg(20, "E")], "C")

shape("201", "U", "U", [dim("A", L, "h90"), dim("C", L), dim("E", L, "h90")], "Valor-C1-C3",
      [("start", 0, 0, -90), seg(40, "A"), turn(90), seg(100, "C"), turn(90), seg(40, "E")], "C")

shape("204", "ESCUADRA CON GANCHO", "LG", [dim("A", L), dim("C", L), dim("E", L, "h90")], "Valor-C1-C3",
      [("start", 0, 0, -90), seg(60, "A"), turn(90), seg(100, "C"), turn(90), seg(20, "E")], "C")

shape("205", "U CON GANCHOS 180", "JJ", [dim("A", L, "h180"), dim("C", L), dim("E", L, "h180")],
      "Valor-C1-C3",
      [("start", 16, 16, 180), seg(16), turn(180, "^A", 8), seg(100, "C"), turn(180, "^E", 8),
       seg(16)], "C")

shape("206", "U DE LADOS INCLINADOS", "UA",
      [dim("A", L), dim("B", G, 45), dim("C", L), dim("D", G, 45), dim("E", L)], "Valor-C1-C5",
      [("start", 0, 0, -45), seg(45, "A"), turn(45, "B"), seg(90, "C"), turn(45, "D"), seg(45, "E")], "C")

shape("206A", "U DE LADOS INCLINADOS CON GANCHOS", "UA",
      [dim("A", L), dim("B", G, 45), dim("C", L), dim("D", G, 45), dim("E", L),
       dim("G", L, "h90"), dim("I", L, "h90")], "Valor-C1-C5-C6-C7",
      [("start", 0, 0, 0), seg(18, "I"), turn(-45), seg(45, "A"), turn(45, "B"), seg(90, "C"),
       turn(45, "D"), seg(45, "E"), turn(-45), seg(18, "G")], "C")

shape("207", "Z", "Z", [dim("A", L), dim("C", L), dim("E", L)], "Valor-C1-C3",
      [("start", 0, 0, -90), seg(40, "A"), turn(90), seg(100, "C"), turn(-90), seg(40, "E")], "C")

shape("208", "BAYONETA", "BY",
      [dim("A", L), dim("B", G, 15), dim("C", L), dim("D", G, 15, 0, "B"), dim("E", L)], "Valor-C1-C3",
      [seg(50, "A"), turn(40, "B"), seg(50, "C"), turn(-40), seg(50, "E")], "E")

shape("208A", "BAYONETA CON GANCHO", "BY",
      [dim("A", L), dim("B", G, 15), dim("C", L), dim("D", G, 15, 0, "B"), dim("E", L),
       dim("G", L, "h90")], "Valor-C1-C3-C6",
      [seg(50, "A"), turn(40, "B"), seg(50, "C"), turn(-40), seg(50, "E"), turn(-90), seg(20, "G")], "E")

shape("211", "ESCUADRA CON GANCHOS", "LD",
      [dim("A", L, "h90"), dim("C", L), dim("E", L), dim("G", L, "h90")], "Valor-C1-C2-C4",
      [("start", 0, 0, 0), seg(20, "A"), turn(-90), seg(80, "C"), turn(90), seg(100, "E"), turn(90),
       seg(20, "G")], "E")

shape("301", "C", "C",
      [dim("A", L, "h90"), dim("C", L), dim("E", L), dim("G", L), dim("I", L, "h90")], "Valor-C1-C2-C4-C5",
      [("start", 0, 0, 180), seg(18, "A"), turn(90), seg(60, "C"), turn(90), seg(100, "E"), turn(90),
       seg(60, "G"), turn(90), seg(18, "I")], "E")

shape("303", "ESCUADRA CON GANCHOS 180", "LJ",
      [dim("A", L, "h180"), dim("C", L), dim("E", L), dim("G", L, "h180")], "Valor-C1-C2-C4",
      [("start", 0, 0, 90), seg(20), turn(180, "^A", 9), seg(80, "C"), turn(90), seg(100, "E"),
       turn(180, "^G", 9), seg(20)], "E")

shape("402", "SILLA", "S",
      [dim("A", L), dim("C", L), dim("E", L), dim("G", L), dim("I", L)], "Valor-C1-C2-C4-C5",
      [seg(30, "A"), turn(90), seg(50, "C"), turn(-90), seg(60, "E"), turn(-90), seg(50, "G"), turn(90),
       seg(30, "I")], "E")

shape("403", "ESCALERA", "P",
      [dim("A", L), dim("C", L), dim("E", L), dim("G", L), dim("I", L)], "Valor-C1-C2-C4-C5",
      [seg(35, "A"), turn(90), seg(35, "C"), turn(-90), seg(40, "E"), turn(90), seg(35, "G"), turn(-90),
       seg(35, "I")], "E")

shape("404", "ESCALERA INCLINADA", "PI",
      [dim("A", L), dim("B", G, 30), dim("C", L), dim("D", G, 30, 0, "B"), dim("E", L),
       dim("F", G, 30, 0, "B"), dim("G", L), dim("H", G, 30, 0, "B"), dim("I", L)],
      "Valor-C1-C3-C7-C9",
      [seg(35, "A"), turn(40, "B"), seg(55, "C"), turn(-40), seg(35, "E"), turn(40), seg(55, "G"),
       turn(-40), seg(35, "I")], "E")

shape("408", "TRIANGULO", "T",
      [dim("A", L, "s135"), dim("B", G, 120, 0), dim("C", L), dim("D", G, 120, 0), dim("E", L),
       dim("F", G, 120, 0), dim("G", L)], "Valor-C1-C3-C5",
      "triangle", "G")

shape("501", "ESTRIBO", "E",
      [dim("A", L, "s135"), dim("B", G, 135, 0), dim("C", L), dim("E", L),
       dim("G", L, 0, 0, "C"), dim("I", L, 0, 0, "E"), dim("K", L, "s135", 0, "A")],
      "(Valor-C1-C3-C5-C7)/2", "stirrup135", "E")

shape("502", "ESTRIBO GANCHO 90", "EA",
      [dim("A", L, "s90"), dim("B", G, 90, 0), dim("C", L), dim("E", L),
       dim("G", L, 0, 0, "C"), dim("I", L, 0, 0, "E"), dim("K", L, "s90", 0, "A")],
      "(Valor-C1-C3-C5-C7)/2", "stirrup90", "E")

shape("503", "ESTRIBO TRAPECIO", "EB",
      [dim("A", L, "s135"), dim("B", G, 135, 0), dim("C", L), dim("D", G, 120, 0), dim("E", L),
       dim("F", G, 60, 0), dim("G", L), dim("H", G, 60, 0), dim("I", L, 0, 0, "E"),
       dim("K", L, "s135", 0, "A")],
      "Valor-C1-C3-C5-C9-C10", "trapezoid", "G")

shape("504", "ESTRIBO TRAPECIO RECTANGULO", "EC",
      [dim("A", L, "s135"), dim("B", L), dim("C", L), dim("D", G, 90, 0), dim("E", L),
       dim("F", G, 120, 0), dim("G", L), dim("H", G, 60, 0), dim("I", L, "s135", 0, "A")],
      "Valor-C1-C2-C3-C5-C9", "righttrapezoid", "G")

shape("505", "GANCHO DE AMARRE", "GA", [dim("A", L, "s135"), dim("C", L), dim("E", L, "s90")],
      "Valor-C1-C3",
      [("start", 10, 10, -135), seg(14, "A"), turn(135), seg(100, "C"), turn(-90), seg(14, "E")], "C")

shape("506", "GANCHO SUPLEMENTARIO", "GS", [dim("A", L, "s135"), dim("C", L), dim("E", L, "s135")],
      "Valor-C1-C3",
      [("start", 10, 10, -135), seg(14, "A"), turn(135), seg(100, "C"), turn(135), seg(14, "E")], "C")

shape("801", "ARCO", "AR",
      [dim("A", L), dim("B", L), dim("C", L), dim("D", L)], "Valor", "arc", "D")

shape("802", "CIRCULO", "CI",
      [dim("A", L), dim("B", L, "lap"), dim("C", L, 0, 0, "A")], "Round((Valor-C2)/PI(),1)", "circle",
      "A")

shape("803", "CIRCULO CON GANCHOS 180", "CJ",
      [dim("A", L, "h180"), dim("B", G, 180, 0), dim("C", L), dim("D", L, "overlap"),
       dim("E", L, 0, 0, "C")], "Round((Valor-C4-C1*2)/PI(),1)", "circle180", "C")

shape("804", "CIRCULO CON GANCHOS 135", "CS",
      [dim("A", L, "s135"), dim("B", G, 135, 0), dim("C", L), dim("D", L, "overlap"),
       dim("E", L, 0, 0, "C")], "Round((Valor-C4-C1*2)/PI(),1)", "circle135", "C")

shape("805", "ESPIRAL", "ES", [dim("A", L), dim("B", D)], "Valor", "spiral", "A")

shape("821", "CIRCULO CON PATAS", "CP",
      [dim("A", L), dim("B", G, 90, 0), dim("C", L), dim("D", L, "overlap")],
      "Round((Valor-C4-C1*2)/PI(),1)", "circlelegs", "C")

shape("999", "FIGURA ESPECIAL", "X",
      [dim("A", L), dim("B", G), dim("C", L), dim("D", G), dim("E", L), dim("F", G), dim("G", L)],
      "Valor-C1-C3-C5",
      [seg(50, "A"), turn(45, "B"), seg(75, "C"), turn(-100, "D"), seg(75, "E"), turn(55, "F"),
       seg(50, "G")], "G")


# Drawings that need a little geometry of their own.
def special_drawing(kind):
    if kind == "triangle":
        # The lap leg A lies along side G and closes the tie.
        return [("start", 0, 4, -120), seg(24, "A"), turn(120), seg(90, "C"), turn(120), seg(90, "E"),
                turn(120), seg(90, "G")]
    if kind == "stirrup135":
        return [("start", 10, -10, 135), seg(14, "A"), turn(135), seg(90, "C"), turn(90), seg(60, "E"),
                turn(90), seg(90), turn(90), seg(60), turn(135), seg(14)]
    if kind == "stirrup90":
        return [("start", 18, -4, 180), seg(16, "A"), turn(90), seg(86, "C"), turn(90), seg(60, "E"),
                turn(90), seg(90), turn(90), seg(60), turn(90), seg(16)]
    if kind == "trapezoid":
        return [("start", 10, 10, -135), seg(14, "A"), turn(135), seg(100, "C"), turn(120), seg(60, "E"),
                turn(60), seg(40, "G"), turn(60), seg(60), turn(135), seg(14)]
    if kind == "righttrapezoid":
        t = math.degrees(math.atan2(55, 35))
        side = math.hypot(55, 35)
        return [("start", -10, -10, 45), seg(14, "A"), turn(135), seg(50, "B"), turn(90), seg(55, "C"),
                turn(90), seg(85, "E"), turn(180 - t), seg(side, "G"), turn(135 + t - 180 + 45), seg(14)]
    if kind == "arc":
        r = 80
        a0, a1 = math.radians(50), math.radians(130)
        p0 = (r * math.cos(a0), r * math.sin(a0))
        p1 = (r * math.cos(a1), r * math.sin(a1))
        return [("start", p0[0], p0[1], 140), turn(80, "D", r),
                ("dim", 0, 0, p1[0], p1[1], "A"),
                ("dim", p0[0], p0[1], p1[0], p1[1], "B"),
                ("dim", 0, r, 0, p0[1], "C")]
    if kind == "circle":
        return [("start", -10, 40, 180), turn(375, None, 45), ("diameter", "A"), ("radial", 80, "B")]
    if kind in ("circle180", "circle135"):
        hook = 180 if kind == "circle180" else 135
        return [("start", -20, 30, 180 - hook), seg(20), turn(hook, "^A", 7), turn(370, None, 45),
                ("diameter", "C"), ("radial", 30, "D"), turn(hook, None, 7), seg(20)]
    if kind == "circlelegs":
        return [("start", -6, 80, -90), seg(35, "A"), turn(90, None, 4), turn(-370, None, 45),
                ("diameter", "C"), ("radial", 30, "D"), turn(100, None, 4), seg(35)]
    if kind == "spiral":
        pts = []
        for i in range(0, 5 * 24 + 1):
            t = i * math.pi / 12
            pts.append((t * 28 / (2 * math.pi) + 12 * math.cos(t), 35 * math.sin(t)))
        return [("poly", pts, "A"), ("dim", -20, -35, -20, 35, "B")]
    raise ValueError(kind)


GREEK = ["\u03b1", "\u03b2", "\u03b4", "\u03b3"]  # the grid's alpha, beta, delta, gamma


def angle_symbols(s):
    """Greek letter of each angle line, counted in letter order."""
    out, n = {}, 0
    for letter, kind, *_ in s["dims"]:
        if kind == G:
            out[letter] = GREEK[n] if n < len(GREEK) else letter
            n += 1
    return out


def geometry(s):
    """Turns the turtle walk into polylines and label anchors."""
    ops = s["draw"] if isinstance(s["draw"], list) else special_drawing(s["draw"])
    greek = angle_symbols(s)
    x, y, h = 0.0, 0.0, 0.0
    bars, dims, labels, pending = [], [], [], []
    last_circle = (0.0, 0.0, 0.0)
    path = [(x, y)]

    def flush():
        nonlocal path
        if len(path) > 1:
            bars.append(path)
        path = [(x, y)]

    for op in ops:
        if op[0] == "start":
            _, x, y, h = op
            flush()
        elif op[0] == "seg":
            _, n, label = op
            x0, y0 = x, y
            x += n * math.cos(math.radians(h))
            y += n * math.sin(math.radians(h))
            path.append((x, y))
            if label:
                pending.append(("len", (x0 + x) / 2, (y0 + y) / 2, h, label))
        elif op[0] == "turn":
            _, a, label, radius = op
            side = 1 if a > 0 else -1
            cx = x - side * radius * math.sin(math.radians(h))
            cy = y + side * radius * math.cos(math.radians(h))
            steps = max(2, int(abs(a) / 10))
            start = math.atan2(y - cy, x - cx)
            mid = None
            for i in range(1, steps + 1):
                ang = start + math.radians(a) * i / steps
                path.append((cx + radius * math.cos(ang), cy + radius * math.sin(ang)))
                if i == steps // 2:
                    mid = path[-1]
            x, y = path[-1]
            h += a
            if radius > 20:
                last_circle = (cx, cy, radius)
            if label:
                text = greek.get(label, label)
                if radius > 20 or label.startswith("^"):  # an arc or a hook: the letter goes outside it
                    label = label.lstrip("^")
                    labels.append(("len", mid[0], mid[1], mid[0] - cx, mid[1] - cy, label))
                else:
                    labels.append(("ang", mid[0], mid[1], (cx - mid[0]) / radius, (cy - mid[1]) / radius, text))
        elif op[0] == "diameter":
            cx0, cy0, r0 = last_circle
            dims.append([(cx0 - r0, cy0), (cx0 + r0, cy0)])
            labels.append(("len", cx0, cy0, 0, 1, op[1]))
        elif op[0] == "radial":
            cx0, cy0, r0 = last_circle
            a = math.radians(op[1])
            labels.append(("len", cx0 + r0 * math.cos(a), cy0 + r0 * math.sin(a), math.cos(a), math.sin(a), op[2]))
        elif op[0] == "dim":
            _, x1, y1, x2, y2, label = op
            dims.append([(x1, y1), (x2, y2)])
            mx, my = (x1 + x2) / 2, (y1 + y2) / 2
            nx, ny = -(y2 - y1), x2 - x1
            labels.append(("len", mx, my, nx, ny, label))
        elif op[0] == "label":
            _, lx, ly, nx, ny, label = op
            labels.append(("len", lx, ly, nx, ny, label))
        elif op[0] == "poly":
            _, pts, label = op
            bars.append(pts)
            top = max(pts, key=lambda p: p[1])
            labels.append(("len", sum(p[0] for p in pts) / len(pts), top[1], 0, 1, label))
    flush()

    allpts = [p for b in bars for p in b]
    cx = sum(p[0] for p in allpts) / len(allpts)
    cy = sum(p[1] for p in allpts) / len(allpts)
    # A leg's letter goes to the outer side of the bar, unless an angle's
    # letter already sits there.
    angles = [(ax + 12 * nx, ay + 12 * ny) for k, ax, ay, nx, ny, _ in labels if k == "ang"]
    for kind, mx, my, hd, label in pending:
        nx, ny = -math.sin(math.radians(hd)), math.cos(math.radians(hd))
        if (mx - cx) * nx + (my - cy) * ny < 0:
            nx, ny = -nx, -ny
        def room(sx, sy):
            return min([math.hypot(mx + 12 * sx - ax, my + 12 * sy - ay) for ax, ay in angles] + [99])
        if room(nx, ny) < 28 and room(-nx, -ny) > room(nx, ny):
            nx, ny = -nx, -ny
        labels.append((kind, mx, my, nx, ny, label))
    return bars, dims, labels


def write_geometry(s):
    bars, dims, labels = geometry(s)
    lines = ["# %s %s: drawn by the picture tool; written by fuentes/figuras.py" % (s["code"], s["name"])]
    for b in bars:
        lines.append("bar " + " ".join("%.2f %.2f" % p for p in b))
    for d in dims:
        lines.append("dim " + " ".join("%.2f %.2f" % p for p in d))
    for kind, mx, my, nx, ny, label in labels:
        n = math.hypot(nx, ny) or 1
        lines.append("%s %.2f %.2f %.3f %.3f %s" % (kind, mx, my, nx / n, ny / n, label))
    with open(os.path.join(CATALOG, "pictures", s["code"] + ".txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# --- value rules --------------------------------------------------------------
# (shape, key, symbol, limit(size), problem type, message)
def hook_rules(code, letter, kind):
    standard = (lambda s: hooks(s)[0]) if kind == "h90" else \
        (lambda s: hooks(s)[1]) if kind == "h180" else \
        (lambda s: hooks(s)[2]) if kind == "s135" else (lambda s: hooks(s)[3])
    least = machine_tie_hook if kind in ("s135", "s90") else machine_hook
    return [(code, letter, "<", standard, 2, "GANCHO_MIN"),
            (code, letter + "1", "<", least, 1, "GANCHO_DOBLADORA")]


def rules():
    out = []
    for s in SHAPES:
        for letter, kind, value, show, equiv in s["dims"]:
            if show and kind == L and value in ("h90", "h180", "s135", "s90"):
                out += hook_rules(s["code"], letter, value)
    out.append(("000", "A", "<", lambda s: 20, 2, "CORTE_MIN"))
    for code in ("501", "502"):
        for letter in ("C", "E"):
            out += [(code, letter, "<", stirrup_side, 2, "LADO_ESTRIBO"),
                    (code, letter + "1", "<", lambda s: max(4, up(stirrup_side(s) * 0.6)), 1,
                     "LADO_ESTRIBO_DOBLADORA")]
    for code, letter in (("503", "C"), ("503", "G"), ("504", "B"), ("504", "C")):
        out.append((code, letter, "<", stirrup_side, 2, "LADO_ESTRIBO_FINAL"))
    for code, letter in (("802", "A"), ("803", "C"), ("804", "C"), ("821", "C")):
        out.append((code, letter, "<", hoop_diameter, 2, "DIAMETRO_CIRCULO"))
    out.append(("801", "A", "<", lambda s: hoop_diameter(s) / 2, 2, "RADIO_ARCO"))
    out.append(("801", "D", ">", lambda s: 1200, 3, "ARCO_TRANSPORTE"))
    out.append(("805", "B", "<", lambda s: max(20, up(16 * db_cm(s), 5)), 0, "ESPIRAL_DIAMETRO"))
    return out


def fmt(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return str(v)


def main():
    header = "# Written by fuentes/figuras.py from its shape table; edit the table and run it again.\n"
    with open(os.path.join(CATALOG, "Figuras.tsv"), "w", encoding="utf-8") as f:
        f.write(header + "Codigo\tNombre\tImagen\n")
        for s in SHAPES:
            f.write("%s\t%s\t%s.jpg\n" % (s["code"], s["name"], s["code"]))
    with open(os.path.join(CATALOG, "Marca.tsv"), "w", encoding="utf-8") as f:
        f.write(header + "Figura\tForma\n")
        seen = set()
        for s in SHAPES:
            if s["forma"] in seen:
                continue  # a variant ("103A") shares the letters of its shape
            seen.add(s["forma"])
            f.write("%s\t%s\n" % (s["code"], s["forma"]))
    with open(os.path.join(CATALOG, "MedidaFigura.tsv"), "w", encoding="utf-8") as f:
        f.write(header + "Figura\tDiametro\tLetra\tTipo\tMedida\tMostrar\tEquivalente\tFormula\tGanchoE\n")
        for s in SHAPES:
            for size in SIZES:
                for letter, kind, value, show, equiv in s["dims"]:
                    formula = s["valor"] if letter == s["valor_letter"] else ""
                    f.write("\t".join([s["code"], size, letter, kind, fmt(default(value, size)), str(show),
                                       equiv, formula, "1" if formula else ""]) + "\n")
    with open(os.path.join(CATALOG, "Validaciones.tsv"), "w", encoding="utf-8") as f:
        f.write(header + "Diametro\tFigura\tLetra\tSimbolo\tValor\tTipo\tMensaje\n")
        for code, key, symbol, limit, kind, message in rules():
            for size in SIZES:
                f.write("\t".join([size, code, key, symbol, fmt(limit(size)), str(kind), message]) + "\n")
    for s in SHAPES:
        write_geometry(s)


if __name__ == "__main__":
    main()
