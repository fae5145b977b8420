# Writes the models every named look is drawn with: python3 tools/models/harbor_models.py data/models
# A model is a list of primitive parts (see src/client/Models.h); change them here and write the files again.
import json, os, sys

# One warm palette for the whole game.
P = {
    "skin": [0.96, 0.76, 0.6], "skin2": [0.78, 0.55, 0.38], "skin3": [0.55, 0.37, 0.25],
    "hairBrown": [0.36, 0.22, 0.12], "hairBlack": [0.16, 0.13, 0.12], "hairBlond": [0.93, 0.78, 0.4], "hairRed": [0.72, 0.32, 0.14],
    "white": [0.97, 0.95, 0.9], "cream": [0.98, 0.92, 0.78], "dark": [0.16, 0.15, 0.17], "grey": [0.55, 0.55, 0.58],
    "steel": [0.72, 0.74, 0.78], "red": [0.86, 0.2, 0.14], "tomato": [0.9, 0.3, 0.2], "orange": [0.98, 0.56, 0.16],
    "yellow": [0.99, 0.8, 0.22], "mustard": [0.9, 0.68, 0.16], "green": [0.32, 0.66, 0.3], "leaf": [0.36, 0.7, 0.26],
    "teal": [0.14, 0.58, 0.6], "blue": [0.26, 0.46, 0.82], "navy": [0.18, 0.24, 0.42], "purple": [0.56, 0.34, 0.7],
    "pink": [0.93, 0.5, 0.6], "wood": [0.72, 0.5, 0.3], "woodDark": [0.5, 0.32, 0.18], "soil": [0.46, 0.3, 0.18],
    "potato": [0.8, 0.62, 0.36], "cardboard": [0.78, 0.58, 0.36], "money": [0.38, 0.74, 0.36], "moneyDark": [0.22, 0.52, 0.24],
    "glass": [0.42, 0.62, 0.78], "tyre": [0.12, 0.12, 0.14], "asphalt": [0.3, 0.3, 0.33], "grass": [0.46, 0.7, 0.34],
}

def part(mesh, color, size, at, turn=None, swing=None):
    p = {"mesh": mesh, "color": P.get(color, color) if isinstance(color, str) else color, "size": size, "at": at}
    if turn: p["turn"] = turn
    if swing: p["swing"] = swing
    return p

def box(c, s, a, **k): return part("box", c, s, a, **k)
def cyl(c, s, a, **k): return part("cylinder", c, s, a, **k)
def ball(c, s, a, **k): return part("sphere", c, s, a, **k)
def cap(c, s, a, **k): return part("capsule", c, s, a, **k)
def cone(c, s, a, **k): return part("cone", c, s, a, **k)

models = {}
files = {}
def model(file, name, parts, space="object", **extra):
    m = {"space": space, "parts": parts}
    m.update(extra)
    models[name] = m
    files.setdefault(file, {})[name] = m

# --- people: 1.8 tall, facing +z, feet at 0 -------------------------------------------------
def person(shirt, pants, hair, skin="skin", hat=None, apron=None, shoes="dark", scale=1.0):
    s = scale
    parts = [
        # legs hang from the hips and swing
        box(pants, [0.2 * s, 0.72 * s, 0.24 * s], [-0.12 * s, 0.36 * s, 0], swing=1),
        box(pants, [0.2 * s, 0.72 * s, 0.24 * s], [0.12 * s, 0.36 * s, 0], swing=-1),
        box(shoes, [0.22 * s, 0.1 * s, 0.32 * s], [-0.12 * s, 0.05 * s, 0.04 * s], swing=1),
        box(shoes, [0.22 * s, 0.1 * s, 0.32 * s], [0.12 * s, 0.05 * s, 0.04 * s], swing=-1),
        # body
        box(shirt, [0.52 * s, 0.62 * s, 0.3 * s], [0, 1.02 * s, 0]),
        # arms hang from the shoulders and swing against the legs
        box(shirt, [0.14 * s, 0.56 * s, 0.16 * s], [-0.34 * s, 1.03 * s, 0], swing=-1),
        box(shirt, [0.14 * s, 0.56 * s, 0.16 * s], [0.34 * s, 1.03 * s, 0], swing=1),
        ball(skin, [0.14 * s, 0.14 * s, 0.14 * s], [-0.34 * s, 0.72 * s, 0], swing=-1),
        ball(skin, [0.14 * s, 0.14 * s, 0.14 * s], [0.34 * s, 0.72 * s, 0], swing=1),
        # head, hair, eyes
        box(skin, [0.1 * s, 0.08 * s, 0.1 * s], [0, 1.36 * s, 0]),
        ball(skin, [0.42 * s, 0.42 * s, 0.4 * s], [0, 1.56 * s, 0]),
        ball(hair, [0.44 * s, 0.26 * s, 0.42 * s], [0, 1.7 * s, -0.03 * s]),
        box("dark", [0.05 * s, 0.07 * s, 0.02 * s], [-0.08 * s, 1.57 * s, 0.195 * s]),
        box("dark", [0.05 * s, 0.07 * s, 0.02 * s], [0.08 * s, 1.57 * s, 0.195 * s]),
    ]
    if hat:
        parts += [cyl(hat, [0.46 * s, 0.14 * s, 0.46 * s], [0, 1.8 * s, 0]),
                  box(hat, [0.36 * s, 0.03 * s, 0.22 * s], [0, 1.74 * s, 0.26 * s])]
    if apron:
        parts += [box(apron, [0.44 * s, 0.5 * s, 0.02 * s], [0, 0.9 * s, 0.16 * s])]
    return parts

# The character: a bright yellow shirt, a red cap worn backwards, a backpack.
player = person("yellow", "blue", "hairBrown", hat=None)
player += [cyl("red", [0.46, 0.14, 0.46], [0, 1.8, 0]), box("red", [0.34, 0.03, 0.2], [0, 1.75, -0.26]),
           box("orange", [0.38, 0.44, 0.16], [0, 1.08, -0.22])]
model("people", "player.body", player, walk=True, origin=[0, 0.96, 0])

# Customers: everyday clothes in many outfits, no uniform, no cap.
model("people", "customers.customer", person("shirt", "pants", "hair", skin="skinTone"), walk=True,
      paints={"shirt": [P["tomato"], P["green"], P["purple"], P["pink"], P["blue"], P["mustard"], P["white"]],
              "pants": [P["navy"], P["woodDark"], P["grey"], P["dark"], P["blue"]],
              "hair": [P["hairBrown"], P["hairBlack"], P["hairBlond"], P["hairRed"]],
              "skinTone": [P["skin"], P["skin2"], P["skin"], P["skin3"], P["skin"], P["skin2"]]})
# Staff: teal uniform, white apron, red cap; super and rainbow workers in their own colours.
model("people", "workers.worker", person("teal", "navy", "hairBlack", hat="red", apron="white"), walk=True)
model("people", "workers.superWorker", person("yellow", "navy", "hairBrown", hat="orange", apron="white"), walk=True)
model("people", "workers.rainbowWorker", person("purple", "navy", "hairBlond", hat="pink", apron="white"), walk=True)
model("people", "customers.cashier", person("teal", "navy", "hairBrown", hat="red", apron="white"), walk=True)

# --- goods ------------------------------------------------------------------------------------
# a sauce bottle standing in its box: body, shoulder, neck, white cap
def bottle():
    return [cyl("look", [0.9, 0.62, 0.9], [0, -0.16, 0]), ball("look", [0.9, 0.3, 0.9], [0, 0.14, 0]),
            cyl("look", [0.42, 0.2, 0.42], [0, 0.28, 0]), cyl("white", [0.5, 0.14, 0.5], [0, 0.43, 0]),
            cyl("white", [0.92, 0.22, 0.92], [0, -0.1, 0])]
model("goods", "player.bottle", bottle(), space="box")
model("goods", "workers.bottle", bottle(), space="box")
# the shelf's bottles lie along z and are stood up by the shelf; a counter's column of them piles on its top
model("goods", "stations.bottle", [dict(p, at=[p["at"][0], p["at"][2], p["at"][1]], turn=[90, 0, 0]) for p in bottle()],
      space="box", pile={"columns": 3, "rows": 3, "layers": 4, "height": 1.1})

def chips_case(up="y"):
    parts = [box("yellow", [1, 0.8, 1], [0, -0.1, 0]), box("red", [1.02, 0.3, 1.02], [0, -0.05, 0]),
             box("mustard", [0.8, 0.3, 0.5], [0, 0.42, 0], turn=[0, 0, 0])]
    parts += [box("cream", [0.14, 0.4, 0.4], [x, 0.45, 0]) for x in (-0.3, -0.1, 0.1, 0.3)]
    return parts
model("goods", "player.case", chips_case(), space="box")
model("goods", "workers.chips", chips_case(), space="box")
model("goods", "stations.chips", chips_case(), space="box", pile={"columns": 2, "rows": 2, "layers": 6})
model("goods", "customers.saucedChips", chips_case() + [ball("red", [0.5, 0.3, 0.4], [0, 0.62, 0])], space="box",
      pile={"columns": 2, "rows": 2, "layers": 4})

potato = [ball("potato", [1, 0.78, 0.84], [0, 0, 0]), ball("soil", [0.16, 0.12, 0.16], [0.25, 0.2, 0.25]),
          ball("soil", [0.14, 0.1, 0.14], [-0.28, 0.1, -0.2])]
model("goods", "player.plant", potato, space="box")
model("goods", "workers.plant", potato, space="box")
# a plant in the field: leaves over a potato peeping out of the soil
model("goods", "stations.plant", [
    ball("potato", [0.5, 0.32, 0.5], [0, -0.36, 0]), cyl("leaf", [0.12, 0.5, 0.12], [0, -0.1, 0]),
    ball("leaf", [0.6, 0.35, 0.6], [0, 0.1, 0]), ball("green", [0.5, 0.35, 0.5], [0.25, 0.25, 0.1]),
    ball("green", [0.5, 0.35, 0.5], [-0.22, 0.28, -0.1]), ball("leaf", [0.45, 0.3, 0.45], [0, 0.4, 0])], space="box")

package = [box("cardboard", [1, 1, 1], [0, 0, 0]), box("woodDark", [0.18, 1.02, 1.02], [0, 0, 0]),
           box("red", [0.5, 0.02, 0.3], [0, 0.51, 0.2]), box("cream", [0.6, 0.3, 0.02], [0.18, 0.1, 0.51])]
for n in ("player.package", "workers.package"):
    model("goods", n, package, space="box")
for n in ("customers.package", "customers.preparedPackage"):
    model("goods", n, package, space="box", pile={"columns": 2, "rows": 1, "layers": 4})

# green bills: a banded stack
bill = [box("money", [1, 0.8, 1], [0, -0.1, 0]), box("moneyDark", [0.2, 0.82, 1.02], [0, -0.1, 0]),
        box("cream", [0.35, 0.02, 0.5], [0.3, 0.31, 0]), box("money", [0.98, 0.2, 0.98], [0, 0.4, 0])]
# a money area's loose notes and its bundles, wherever in it the area puts them, make two neat piles side
# by side on its mat; notes the pool lends out (in flight to a pad or to the character) stay where they are
model("goods", "stations.money_note", bill, space="box",
      pile={"columns": 1, "rows": 3, "layers": 8, "height": 1.5, "holder": "stations.money_area", "at": [0.85, 0, 0.78]})
model("goods", "stations.money_bundle", bill, space="box",
      pile={"columns": 2, "rows": 2, "layers": 4, "height": 1.7, "holder": "stations.money_area", "at": [-0.35, 0, 0.78]})

# --- stations -------------------------------------------------------------------------------------
# the money area: a green mat with a light border and a dollar bar
model("stations", "stations.money_area", [box([0.85, 0.9, 0.75], [1, 1, 1], [0, 0, 0]), box("money", [0.88, 1.4, 0.88], [0, 0, 0]),
                                          box("cream", [0.1, 1.6, 0.5], [0, 0, 0]), box("cream", [0.3, 1.6, 0.06], [0, 0, 0.12]),
                                          box("cream", [0.3, 1.6, 0.06], [0, 0, -0.12])], space="box")
# a potato field: ridged soil in a wooden frame
field = [box("woodDark", [1.03, 1, 1.04], [0, 0, 0]), box("soil", [1, 1.4, 1], [0, 0, 0])]
field += [box([0.38, 0.24, 0.13], [0.96, 2.4, 0.08], [0, 0.4, z]) for z in (-0.32, -0.1, 0.12, 0.34)]
model("stations", "stations.field", field, space="box")
# the chips machine: a steel body, a hopper for potatoes, a chute, a warning stripe and a red lamp
model("stations", "stations.chips_creator", [
    box("steel", [2.2, 1.3, 2.2], [0, 0.65, 0]), box("grey", [2.24, 0.12, 2.24], [0, 0.06, 0]),
    box("orange", [2.22, 0.16, 2.22], [0, 1.2, 0]), cone("steel", [1.5, 0.7, 1.5], [0, 1.55, 0], turn=[180, 0, 0]),
    cyl("grey", [1.6, 0.08, 1.6], [0, 1.9, 0]), box("dark", [0.6, 0.5, 0.5], [1.2, 0.55, 0]),
    box("grey", [0.9, 0.08, 0.7], [1.3, 0.25, 0], turn=[0, 0, -12]), ball("red", [0.22, 0.22, 0.22], [0.6, 1.38, 0.8]),
    box("yellow", [0.9, 0.5, 0.04], [0, 0.75, 1.11]), box("red", [0.5, 0.14, 0.05], [0, 0.8, 1.12])])
# the sauce stand: a red machine with a big tomato tank and a nozzle
model("stations", "stations.sauce_stand", [
    box("red", [1.8, 1.1, 1.8], [0, 0.55, 0]), box("white", [1.84, 0.12, 1.84], [0, 1.1, 0]),
    cyl("tomato", [1.2, 0.9, 1.2], [0, 1.6, 0]), ball("tomato", [1.2, 0.5, 1.2], [0, 2.05, 0]),
    cyl("leaf", [0.12, 0.25, 0.12], [0, 2.35, 0]), box("white", [0.8, 0.4, 0.04], [0, 0.65, 0.91]),
    cyl("steel", [0.14, 0.4, 0.14], [0.7, 1.25, 0.7])])
model("stations", "stations.belt", [box("dark", [1, 1, 1], [0, 0, 0])] +
      [cyl("steel", [0.12, 1.2, 1.1], [x, 0, 0], turn=[90, 0, 0]) for x in (-0.45, -0.15, 0.15, 0.45)], space="box")
# the bottle shelf: four posts and three boards
shelf = [box("wood", [0.08, 1.9, 0.08], [x, 0.95, z]) for x in (-0.42, 0.42) for z in (-0.72, 0.72)]
shelf += [box("wood", [0.95, 0.06, 1.55], [0, y, 0]) for y in (0.05, 0.3, 0.9, 1.5)]
model("stations", "stations.shelf", shelf, holds=True)
# a vending automat: a blue cabinet with a glass front and a coin slot
model("stations", "stations.automat", [
    box("blue", [1.2, 2.0, 0.8], [0, 1.0, 0]), box("glass", [0.8, 1.2, 0.04], [-0.12, 1.2, 0.41]),
    box("dark", [0.2, 0.4, 0.04], [0.45, 1.2, 0.41]), box("yellow", [1.2, 0.25, 0.82], [0, 1.9, 0])], holds=True)
# tables and chairs
model("stations", "stations.table", [
    box("wood", [1.4, 0.1, 1.0], [0, 0.78, 0]), cyl("woodDark", [0.14, 0.74, 0.14], [0, 0.38, 0]),
    cyl("woodDark", [0.7, 0.05, 0.7], [0, 0.03, 0]), box("white", [0.3, 0.02, 0.9], [0.3, 0.84, 0])])
model("stations", "stations.chair", [
    box("red", [0.5, 0.08, 0.5], [0, 0.46, 0]), box("red", [0.5, 0.5, 0.08], [0, 0.75, -0.22]),
    ] + [box("woodDark", [0.06, 0.44, 0.06], [x, 0.22, z]) for x in (-0.2, 0.2) for z in (-0.2, 0.2)])
# what a customer leaves on a table: a crumpled cup and a wrapper
model("stations", "stations.trash", [cyl("white", [0.4, 0.9, 0.4], [-0.2, 0, 0], turn=[0, 0, 70]),
                                     ball("cream", [0.45, 0.7, 0.5], [0.25, -0.1, 0.1]), ball("red", [0.3, 0.5, 0.3], [0.1, 0.1, -0.25])],
      space="box")
model("stations", "core.trashCan", [
    cyl("grey", [1.0, 1.1, 1.0], [0, 0.55, 0]), cyl("dark", [1.08, 0.1, 1.08], [0, 1.12, 0]),
    box("dark", [0.3, 0.08, 0.1], [0, 1.2, 0]), box("green", [0.5, 0.3, 0.04], [0, 0.6, 0.5])])

# --- the counters and delivery ---------------------------------------------------------------------
counter = [box("wood", [2.4, 0.9, 1.0], [0, 0.45, 0]), box("cream", [2.5, 0.1, 1.1], [0, 0.95, 0]),
           box("orange", [2.42, 0.2, 1.02], [0, 0.45, 0]), box("dark", [0.5, 0.3, 0.4], [0.7, 1.15, 0]),
           box("glass", [0.44, 0.2, 0.04], [0.7, 1.2, -0.2])]
model("counters", "customers.counter", counter)
# the cabinet stands at the top's end, clear of the slots the goods lie in (x -0.9 to 0.8)
model("counters", "customers.automat", [
    box("red", [2.2, 0.9, 1.2], [0, 0.45, 0]), box("cream", [2.3, 0.1, 1.3], [0, 0.95, 0]),
    box("steel", [0.32, 0.9, 0.7], [0.97, 1.45, 0.1]), box("glass", [0.24, 0.4, 0.04], [0.97, 1.55, -0.26]),
    ball("yellow", [0.16, 0.16, 0.16], [0.97, 1.98, 0.1])])
model("counters", "customers.sauceMachine", [cyl("red", [1, 0.7, 1], [0, -0.15, 0]), cone("tomato", [0.9, 0.3, 0.9], [0, 0.35, 0]),
                                             cyl("steel", [0.3, 0.2, 0.3], [0.45, -0.2, 0], turn=[0, 0, 90])], space="box")
model("counters", "customers.prepareStand", [
    box("steel", [2.8, 0.9, 1.1], [0, 0.45, 0]), box("white", [2.9, 0.1, 1.2], [0, 0.95, 0]),
    box("cardboard", [0.6, 0.3, 0.5], [-1.0, 1.15, 0.1]), box("teal", [2.82, 0.16, 1.12], [0, 0.6, 0])])
# the drive-thru window: a kiosk with a big window, an awning and a sign
model("counters", "customers.driveThru", [
    box("cream", [2.2, 2.6, 1.2], [0, 1.3, 0]), box("glass", [1.4, 0.9, 0.04], [0, 1.5, 0.61]),
    box("white", [1.6, 0.08, 0.3], [0, 1.02, 0.7]), box("red", [2.4, 0.12, 0.9], [0, 2.3, 0.8], turn=[-15, 0, 0]),
    box("yellow", [1.8, 0.5, 0.1], [0, 2.85, 0]), box("red", [1.2, 0.2, 0.12], [0, 2.85, 0])])
# a door leaf (box space: the game sets its width)
model("counters", "customers.door", [box("wood", [1, 1, 1], [0, 0, 0]), box("glass", [0.6, 0.45, 1.2], [0, 0.15, 0]),
                                     box("steel", [0.05, 0.04, 2.0], [0.4, -0.05, 0])], space="box")

# cars: a body, a cabin with windows all round, four wheels, lights; the colour is the look's
def car(length, width, height):
    l, w, h = length, width, height
    parts = [box("look", [w, h * 0.45, l], [0, h * 0.4, 0]), box("look", [w * 0.9, h * 0.38, l * 0.5], [0, h * 0.8, -l * 0.05]),
             box("glass", [w * 0.92, h * 0.28, l * 0.46], [0, h * 0.8, -l * 0.05]),
             box("white", [0.3, 0.12, 0.04], [-w * 0.32, h * 0.45, l / 2]), box("white", [0.3, 0.12, 0.04], [w * 0.32, h * 0.45, l / 2]),
             box("red", [0.3, 0.1, 0.04], [-w * 0.32, h * 0.45, -l / 2]), box("red", [0.3, 0.1, 0.04], [w * 0.32, h * 0.45, -l / 2]),
             box("dark", [w * 1.02, 0.12, 0.12], [0, h * 0.22, l / 2])]
    for x in (-w / 2, w / 2):
        for z in (-l * 0.32, l * 0.32):
            parts.append(cyl("tyre", [0.62, 0.26, 0.62], [x, 0.31, z], turn=[0, 0, 90]))
            parts.append(cyl("steel", [0.3, 0.28, 0.3], [x, 0.31, z], turn=[0, 0, 90]))
    return parts
model("vehicles", "customers.car", car(3.6, 1.8, 1.3), moves=True)
for n in ("customers.carRed", "customers.carGreen", "customers.carBlue"):
    model("vehicles", n, car(3.2, 1.7, 1.4), moves=True)
model("vehicles", "player.vehicle", [box("orange", [1, 0.6, 1], [0, 0, 0])] +
      [cyl("tyre", [0.4, 0.3, 0.3], [x, -0.3, z], turn=[0, 0, 90]) for x in (-0.5, 0.5) for z in (-0.35, 0.35)], space="box", moves=True)

# --- pads, arrows, areas ----------------------------------------------------------------------
def pad(color):
    return [box("white", [1, 1, 1], [0, 0, 0]), box(color, [0.88, 1.5, 0.88], [0, 0, 0]),
            box("white", [0.1, 2, 0.5], [0, 0, 0]), box("white", [0.5, 2, 0.1], [0, 0, 0])]
model("pads", "economy.pad", pad("green"), space="box")
model("pads", "economy.pad.ad", pad("orange"), space="box")
# the tutorial pointer: a fat arrow pointing down, bouncing
model("pads", "tutorial.arrow", [cyl("yellow", [0.35, 0.6, 0.35], [0, 3.6, 0]), cone("orange", [0.8, 0.6, 0.8], [0, 3.0, 0], turn=[180, 0, 0])],
      bounce=0.5)
def ground_arrow(color):
    return [box(color, [0.22, 0.05, 0.8], [0, 0, 0.9]), cone(color, [0.6, 0.5, 0.05], [0, 0, 1.5], turn=[90, 0, 0])]
model("pads", "player.arrow", ground_arrow("yellow"))
model("pads", "player.garbageArrow", ground_arrow("wood"))
def area(color):
    return [box(color, [1, 0.02, 1], [0, -0.49, 0]), box("white", [1.02, 0.015, 0.04], [0, -0.48, 0.49]),
            box("white", [1.02, 0.015, 0.04], [0, -0.48, -0.49]), box("white", [0.04, 0.015, 1.02], [0.49, -0.48, 0]),
            box("white", [0.04, 0.015, 1.02], [-0.49, -0.48, 0])]
model("pads", "core.area", area([0.35, 0.6, 0.9, 0.7]), space="box")
model("pads", "core.areaUpgrade", area([0.95, 0.65, 0.2, 0.7]), space="box")

# --- the building and the lot ---------------------------------------------------------------------
model("building", "core.wall", [box("cream", [1, 1, 1], [0, 0, 0]), box("orange", [1.01, 0.18, 1.01], [0, -0.4, 0]),
                                box("woodDark", [1.04, 0.06, 1.1], [0, 0.5, 0])], space="box")
model("building", "core.counterTop", [box("woodDark", [1, 1, 1], [0, 0, 0])], space="box")

def tiled(base, tile, columns, rows):
    parts = [box(base, [1, 1, 1], [0, 0, 0])]
    for i in range(columns):
        for j in range(rows):
            if (i + j) % 2: continue
            parts.append(box(tile, [1.0 / columns, 1.02, 1.0 / rows], [-0.5 + (i + 0.5) / columns, 0, -0.5 + (j + 0.5) / rows]))
    return parts
# the ground a level lays: the camera keeps its picture on it
model("building", "core.floor", tiled([0.93, 0.87, 0.76], [0.87, 0.79, 0.67], 26, 20), space="box", ground=True)
model("building", "floor", tiled([0.93, 0.87, 0.76], [0.84, 0.74, 0.62], 10, 10), space="box")
road = [box("asphalt", [1, 1, 1], [0, 0, 0])]
road += [box("white", [0.04, 1.05, 0.025], [0, 0, -0.5 + (k + 0.5) / 20]) for k in range(20)]
road += [box("cream", [0.05, 1.05, 1], [x, 0, 0]) for x in (-0.47, 0.47)]
model("lot", "lot.road", road, space="box", ground=True)
model("lot", "lot.grass", [box("grass", [1, 1, 1], [0, 0, 0])], space="box", ground=True)
model("lot", "lot.tree", [cyl("woodDark", [0.35, 1.4, 0.35], [0, 0.7, 0]), cone("leaf", [2.0, 1.8, 2.0], [0, 2.0, 0]),
                          cone("green", [1.5, 1.4, 1.5], [0, 2.8, 0])])
model("lot", "lot.bush", [ball("leaf", [1.2, 0.8, 1.2], [0, 0.35, 0]), ball("green", [0.8, 0.6, 0.8], [0.4, 0.5, 0.2])])
# the shop's sign: its object's name is written on the board
model("lot", "lot.sign", [cyl("steel", [0.25, 3.2, 0.25], [-2.2, 1.6, 0]), cyl("steel", [0.25, 3.2, 0.25], [2.2, 1.6, 0]),
                          box("red", [6.0, 1.8, 0.3], [0, 3.9, 0]), box("yellow", [5.6, 1.4, 0.34], [0, 3.9, 0]),
                          ball("potato", [0.9, 0.7, 0.7], [3.1, 4.9, 0]), box("yellow", [0.2, 0.9, 0.2], [2.7, 5.0, 0], turn=[0, 0, 15])],
      caption={"at": [0, 3.82, 0.18], "height": 1.0, "width": 5.2, "color": [0.75, 0.12, 0.08]})
model("lot", "stations.tree_trunk", [cyl("woodDark", [1, 1, 1], [0, 0, 0])], space="box")
model("lot", "stations.tree_crown", [ball("leaf", [1, 0.8, 1], [0, 0, 0]), ball("green", [0.7, 0.6, 0.7], [0.2, 0.3, 0.1])], space="box")

# fruit for the trees of later franchises, and the character's boosters
model("goods", "stations.orange", [ball("orange", [1, 1, 1], [0, 0, 0]), cyl("leaf", [0.15, 0.3, 0.15], [0, 0.5, 0])], space="box")
model("goods", "stations.lemon", [ball("yellow", [1, 1, 1], [0, 0, 0]), ball("yellow", [0.3, 0.3, 0.3], [0.5, 0, 0])], space="box")
model("goods", "stations.pineapple", [ball("mustard", [1, 0.8, 1], [0, -0.1, 0]), cone("leaf", [0.8, 0.5, 0.8], [0, 0.5, 0])],
      space="box")
model("people", "player.shoe", [box("blue", [1, 0.8, 1], [0, -0.1, 0]), box("white", [1.02, 0.25, 1.02], [0, -0.4, 0]),
                                box("white", [0.6, 0.1, 0.2], [0, 0.3, 0.3])], space="box")
model("people", "player.glove", [ball("yellow", [1, 0.9, 1], [0, 0, 0]), box("yellow", [0.3, 0.5, 0.3], [0.45, 0.2, 0])], space="box")
model("lot", "core.road", road, space="box")
model("lot", "core.grass", [box("grass", [1, 1, 1], [0, 0, 0])], space="box")

# what the character and workers carry on their backs
for n in ("player.bottle", "player.case", "player.package", "player.plant", "workers.bottle", "workers.chips", "workers.package", "workers.plant"):
    models[n]["carried"] = True
# goods grow, get picked and carried off: their shadows are drawn afresh every frame
for n in files["goods"]:
    models[n]["moves"] = True

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for file, content in files.items():
    with open(os.path.join(out, file + ".json"), "w") as f:
        json.dump(content, f, indent=1)
        f.write("\n")
print("models", len(models), "files", len(files))
