#!/usr/bin/env python3
"""Writes the rig files in assets/rigs from the tables below. The pictures they name are built in
src/game/art; run this after changing a table here, then look at the sheets (tools/art_sheet)."""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "rigs")


def key(t, **kw):
    d = {"time": round(t, 4)}
    d.update(kw)
    return d


def rot(*pairs, curve="smooth"):
    return [key(t, angle=a, curve=curve) for t, a in pairs]


def move(*triples, curve="smooth"):
    return [key(t, x=x, y=y, curve=curve) for t, x, y in triples]


def write(name, rig):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(rig, f, indent=1)
        f.write("\n")


# --- people -------------------------------------------------------------------------------------

PERSON_BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 0.56},
    {"name": "torso", "parent": "hip"},
    {"name": "head", "parent": "torso", "y": 0.42},
    {"name": "armB", "parent": "torso", "x": -0.03, "y": 0.37},
    {"name": "armF", "parent": "torso", "x": 0.03, "y": 0.37},
    {"name": "legB", "parent": "hip", "x": -0.07, "y": 0.02},
    {"name": "legF", "parent": "hip", "x": 0.07, "y": 0.02},
]

PERSON_SLOTS = [
    ("hairBack", "head", "hairBack"),
    ("armB", "armB", "arm"),
    ("legB", "legB", "leg"),
    ("legF", "legF", "leg"),
    ("torso", "torso", "torso"),
    ("collar", "torso", "collar"),
    ("head", "head", "head"),
    ("face", "head", "face"),
    ("hair", "head", "hair"),
    ("acc", "head", "acc"),
    ("armF", "armF", "arm"),
]

PICTURE_OF_SLOT = {"hairBack": "HairBack", "armB": "ArmB", "legB": "LegB", "legF": "LegF", "torso": "Torso",
                   "collar": "Collar", "head": "Head", "hair": "Hair", "acc": "Acc", "armF": "ArmF"}


def person_skin(prefix):
    skin = {}
    for slot, _, att in PERSON_SLOTS:
        if slot == "face":
            continue
        skin[slot] = {att: {"picture": prefix + "/" + PICTURE_OF_SLOT[slot]}}
    skin["armF"]["armLong"] = {"picture": prefix + "/ArmLongF"}
    skin["armB"]["armLong"] = {"picture": prefix + "/ArmLongB"}
    return skin


# Every animation says which arms it uses: "slide" reaches up with the long ones.
def arms(name):
    return {"armF": {"attachment": [key(0, name=name)]}, "armB": {"attachment": [key(0, name=name)]}}


# Bumped or caught: crossed-out eyes and a round "oh!" mouth, over the head like the other faces.
INK = "#3a2b45"
OUCH_FACE = {"shapes": [
    {"polyline": [[0.07, 0.3], [0.13, 0.36]], "stroke": INK, "width": 0.03, "cap": "round"},
    {"polyline": [[0.07, 0.36], [0.13, 0.3]], "stroke": INK, "width": 0.03, "cap": "round"},
    {"polyline": [[0.21, 0.3], [0.27, 0.36]], "stroke": INK, "width": 0.03, "cap": "round"},
    {"polyline": [[0.21, 0.36], [0.27, 0.3]], "stroke": INK, "width": 0.03, "cap": "round"},
    {"ellipse": [0.18, 0.19, 0.045, 0.055], "fill": "#8c2f45", "stroke": INK, "width": 0.025},
]}


def person_rig(sex, count, skin_name, win):
    prefix = "Male" if sex == "male" else "Female"
    bones = json.loads(json.dumps(PERSON_BONES))
    if win:  # arms up in the setup pose: the win skeleton celebrates whatever it plays
        bones[4]["rotation"] = -132
        bones[5]["rotation"] = 112
    slots = [{"name": s, "bone": b, "attachment": a} for s, b, a in PERSON_SLOTS]
    default = {"face": {"face": {"picture": "Char/FaceHappy" if win else "Char/Face"},
                        "blink": {"picture": "Char/FaceBlink"},
                        "happy": {"picture": "Char/FaceHappy"}}}
    if not win:
        default["face"]["ouch"] = OUCH_FACE
    skins = {"default": default}
    for i in range(count):
        skins[skin_name % i] = person_skin("%s/%d" % (prefix, i))
    blink = {"face": {"attachment": [key(1.3, name="blink"), key(1.42, name="face")]}}
    anims = {}
    anims["idle"] = {
        "duration": 1.6,
        "bones": {
            "torso": {"scale": move((0, 1, 1), (0.8, 1.0, 1.03), (1.6, 1, 1))},
            "head": {"rotate": rot((0, 0), (0.8, 3), (1.6, 0))},
            "armF": {"rotate": rot((0, 0), (0.8, -5), (1.6, 0))},
            "armB": {"rotate": rot((0, 0), (0.8, 5), (1.6, 0))},
        },
        "slots": dict(blink, **arms("arm")),
    }
    anims["win"] = {
        "duration": 0.8,
        "bones": {
            "hip": {"translate": move((0, 0, 0), (0.2, 0, 0.16), (0.4, 0, 0), (0.8, 0, 0))},
            "torso": {"scale": move((0, 1.04, 0.95), (0.2, 0.98, 1.04), (0.4, 1.04, 0.95), (0.8, 1, 1))},
            "armF": {"rotate": rot((0, 0 if win else 112), (0.4, 12 if win else 124), (0.8, 0 if win else 112))},
            "armB": {"rotate": rot((0, 0 if win else -132), (0.4, -12 if win else -144), (0.8, 0 if win else -132))},
            "legF": {"rotate": rot((0, 0), (0.2, 12), (0.4, 0))},
            "legB": {"rotate": rot((0, 0), (0.2, -12), (0.4, 0))},
        },
        "slots": dict({"face": {"attachment": [key(0, name="happy")]}}, **arms("arm")),
    }
    if not win:
        anims["run"] = {
            "duration": 0.5,
            "bones": {
                "hip": {"translate": move((0, 0, 0), (0.125, 0, 0.06), (0.25, 0, 0), (0.375, 0, 0.06), (0.5, 0, 0))},
                "torso": {"rotate": rot((0, -7), (0.25, -9), (0.5, -7))},
                "head": {"rotate": rot((0, 5), (0.25, 3), (0.5, 5))},
                "legF": {"rotate": rot((0, 38), (0.25, -38), (0.5, 38))},
                "legB": {"rotate": rot((0, -38), (0.25, 38), (0.5, -38))},
                "armF": {"rotate": rot((0, -45), (0.25, 45), (0.5, -45))},
                "armB": {"rotate": rot((0, 45), (0.25, -45), (0.5, 45))},
            },
            "events": [{"time": 0.1, "name": "walk"}, {"time": 0.35, "name": "walk"}],
            "slots": arms("arm"),
        }
        # A bump or a trap: arms thrown up, the head rattled, a little hop, the "oh!" face.
        anims["hurt"] = {
            "duration": 0.5,
            "bones": {
                "hip": {"translate": move((0, 0, 0), (0.12, 0, 0.12), (0.26, 0, 0), (0.5, 0, 0))},
                "torso": {"rotate": rot((0, 0), (0.1, -10), (0.2, 8), (0.3, -6), (0.4, 3), (0.5, 0))},
                "head": {"rotate": rot((0, 0), (0.1, 14), (0.2, -12), (0.3, 8), (0.4, -4), (0.5, 0))},
                "armF": {"rotate": rot((0, 62), (0.25, 84), (0.5, 68))},
                "armB": {"rotate": rot((0, -72), (0.25, -94), (0.5, -78))},
                "legF": {"rotate": rot((0, 0), (0.12, 16), (0.26, 0))},
                "legB": {"rotate": rot((0, 0), (0.12, -14), (0.26, 0))},
            },
            "slots": dict({"face": {"attachment": [key(0, name="ouch")]}}, **arms("arm")),
        }
        anims["slide"] = {
            "duration": 0.8,
            "bones": {
                "torso": {"rotate": rot((0, -4), (0.4, 4), (0.8, -4))},
                "armF": {"rotate": rot((0, 160), (0.4, 164), (0.8, 160))},
                "armB": {"rotate": rot((0, -170), (0.4, -166), (0.8, -170))},
                "legF": {"rotate": rot((0, 18), (0.4, 4), (0.8, 18))},
                "legB": {"rotate": rot((0, -6), (0.4, 10), (0.8, -6))},
                # Looking up at the rope, face out of the arms' way.
                "head": {"rotate": rot((0, 16), (0.4, 12), (0.8, 16)),
                         "translate": move((0, -0.1, -0.03), (0.8, -0.1, -0.03))},
            },
            "slots": arms("armLong"),
        }
    return {"bones": bones, "slots": slots, "skins": skins, "animations": anims}


# --- pets ---------------------------------------------------------------------------------------
# Pets face left: the game mirrors them (scale x -1) to walk right.

PET_SPECIES = ["Dog", "Cat", "Bunny", "Bear"]


def pet_rig():
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 0.36},
        {"name": "head", "parent": "body", "x": -0.3, "y": 0.2},
        {"name": "tail", "parent": "body", "x": 0.32, "y": 0.08},
        {"name": "legFL", "parent": "body", "x": -0.2, "y": -0.1},
        {"name": "legFR", "parent": "body", "x": -0.12, "y": -0.1},
        {"name": "legBL", "parent": "body", "x": 0.2, "y": -0.1},
        {"name": "legBR", "parent": "body", "x": 0.28, "y": -0.1},
        {"name": "mark", "parent": "head", "x": 0.05, "y": 0.62},
        {"name": "heart", "parent": "root", "y": 1.3},
    ]
    slots = [
        ("tail", "tail", "tail"), ("legFR", "legFR", "legB"), ("legBR", "legBR", "legB"), ("body", "body", "body"),
        ("legFL", "legFL", "leg"), ("legBL", "legBL", "leg"), ("head", "head", "head"), ("face", "head", "face"),
        ("acc", "head", "acc"), ("m", "mark", "m_drop"), ("heart", "heart", ""),
    ]
    default = {
        "face": {"face": {"picture": "Pet/Face"}, "face_happy": {"picture": "Pet/FaceHappy"},
                 "face_blink": {"picture": "Pet/FaceBlink"}},
        "m": {"m_drop": {"picture": "Pet/Drop"}, "m_bubble": {"picture": "Pet/Bubble"}},
        "heart": {"heart": {"picture": "Pet/Heart"}},
        "acc": {"none": {"picture": "Pet/None"}, "collar": {"picture": "Pet/Collar"}, "bow": {"picture": "Pet/Bow"}},
    }
    skins = {"default": default}
    for k, sp in enumerate(PET_SPECIES):
        for sex in range(2):
            name = "skin%d" % (2 * k + sex + 1)
            look = "Pet/%s%s" % (sp, "F" if sex else "M")
            skins[name] = {
                "tail": {"tail": {"picture": look + "/Tail"}},
                "body": {"body": {"picture": look + "/Body"}},
                "head": {"head": {"picture": look + "/Head"}},
                "legFL": {"leg": {"picture": look + "/Leg"}}, "legBL": {"leg": {"picture": look + "/Leg"}},
                "legFR": {"legB": {"picture": look + "/LegB"}}, "legBR": {"legB": {"picture": look + "/LegB"}},
                "acc": {"acc": {"picture": "Pet/Bow" if sex else "Pet/Collar"}},
            }
    for s in slots:
        pass
    slot_list = [{"name": s, "bone": b, "attachment": a} for s, b, a in slots]
    slot_list[8]["attachment"] = "acc"
    legs = lambda a: {"legFL": {"rotate": rot((0, a), (0.15, -a), (0.3, a))},
                      "legBR": {"rotate": rot((0, a), (0.15, -a), (0.3, a))},
                      "legFR": {"rotate": rot((0, -a), (0.15, a), (0.3, -a))},
                      "legBL": {"rotate": rot((0, -a), (0.15, a), (0.3, -a))}}
    anims = {
        "idle": {
            "duration": 1.2,
            "bones": {"body": {"scale": move((0, 1, 1), (0.6, 1.02, 1.04), (1.2, 1, 1))},
                      "head": {"rotate": rot((0, 0), (0.6, -4), (1.2, 0))},
                      "tail": {"rotate": rot((0, -10), (0.3, 15), (0.6, -10), (0.9, 15), (1.2, -10))},
                      "mark": {"translate": move((0, 0, 0), (0.6, 0, 0.05), (1.2, 0, 0))}},
            "slots": {"face": {"attachment": [key(0.9, name="face_blink"), key(1.0, name="face")]}},
        },
        "run": {"duration": 0.3, "bones": dict(legs(30), body={"translate": move((0, 0, 0), (0.075, 0, 0.05),
                                                                              (0.15, 0, 0), (0.225, 0, 0.05),
                                                                              (0.3, 0, 0))}),
                "events": [{"time": 0.05, "name": "walk"}, {"time": 0.2, "name": "walk"}]},
        "win": {
            "duration": 0.6,
            "bones": {"body": {"translate": move((0, 0, 0), (0.15, 0, 0.18), (0.3, 0, 0), (0.6, 0, 0))},
                      "tail": {"rotate": rot((0, -25), (0.15, 25), (0.3, -25), (0.45, 25), (0.6, -25))},
                      "head": {"rotate": rot((0, 0), (0.15, -8), (0.3, 0))},
                      "heart": {"scale": move((0, 0.9, 0.9), (0.15, 1.15, 1.15), (0.3, 0.9, 0.9),
                                              (0.45, 1.1, 1.1), (0.6, 0.9, 0.9))}},
        },
    }
    return {"bones": bones, "slots": slot_list, "skins": skins, "animations": anims}


# --- toilet ---------------------------------------------------------------------------------------

TOILET_COUNT = 6


def toilet_rig():
    bones = [{"name": "root"}, {"name": "tank", "parent": "root", "x": 0.18, "y": 0.1},
             {"name": "bowl", "parent": "root", "y": -0.8}, {"name": "lid", "parent": "tank", "x": -0.2, "y": -0.1}]
    slots = [{"name": "tank", "bone": "tank", "attachment": "tank"},
             {"name": "lid", "bone": "lid", "attachment": "lid"},
             {"name": "bowl", "bone": "bowl", "attachment": "bowl"},
             {"name": "deco", "bone": "tank", "attachment": "deco"}]
    skins = {"default": {}}
    for i in range(TOILET_COUNT):
        p = "Toilet/%d/" % i
        skins["toilet%d" % i] = {"tank": {"tank": {"picture": p + "Tank"}}, "lid": {"lid": {"picture": p + "Lid"}},
                                 "bowl": {"bowl": {"picture": p + "Bowl"}}, "deco": {"deco": {"picture": p + "Deco"}}}
    anims = {
        "idle": {"duration": 1},
        "flush": {"duration": 0.6, "bones": {
            "tank": {"scale": move((0, 1, 1), (0.15, 1.06, 0.94), (0.3, 0.97, 1.04), (0.6, 1, 1))},
            "lid": {"rotate": rot((0, 0), (0.15, 12), (0.6, 0))}}},
    }
    return {"bones": bones, "slots": slots, "skins": skins, "animations": anims}


# --- monsters -------------------------------------------------------------------------------------

MONSTER_COLOURS = ["blue", "green", "orange"]


def monster_rig():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.12},
             {"name": "footB", "parent": "root", "x": 0.16}, {"name": "footF", "parent": "root", "x": -0.16},
             {"name": "eye", "parent": "body", "y": 0.5}]
    slots = [{"name": "footB", "bone": "footB", "attachment": "foot"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "eye", "bone": "eye", "attachment": "eye"},
             {"name": "footF", "bone": "footF", "attachment": "foot"}]
    skins = {"default": {"eye": {"eye": {"picture": "Monster/Eye"}, "blink": {"picture": "Monster/EyeBlink"}}}}
    for c in MONSTER_COLOURS:
        p = "Monster/%s/" % c.capitalize()
        skins[c] = {"body": {"body": {"picture": p + "Body"}}, "footB": {"foot": {"picture": p + "FootB"}},
                    "footF": {"foot": {"picture": p + "Foot"}}}
    anims = {
        "idle": {"duration": 1.4, "bones": {"body": {"scale": move((0, 1, 1), (0.7, 1.04, 0.96), (1.4, 1, 1))}},
                 "slots": {"eye": {"attachment": [key(1.1, name="blink"), key(1.22, name="eye")]}}},
        "walk": {"duration": 0.6, "bones": {
            "body": {"translate": move((0, 0, 0), (0.15, 0, 0.07), (0.3, 0, 0), (0.45, 0, 0.07), (0.6, 0, 0)),
                     "rotate": rot((0, -5), (0.3, 5), (0.6, -5))},
            "footF": {"translate": move((0, -0.08, 0.1), (0.3, 0.08, 0), (0.6, -0.08, 0.1))},
            "footB": {"translate": move((0, 0.08, 0), (0.3, -0.08, 0.1), (0.6, 0.08, 0))},
            "eye": {"translate": move((0, -0.03, 0), (0.3, 0.03, 0), (0.6, -0.03, 0))}},
            "events": [{"time": 0.0, "name": "walk"}, {"time": 0.3, "name": "walk"}]},
    }
    return {"bones": bones, "slots": slots, "skins": skins, "animations": anims}


# --- decoration rooms ------------------------------------------------------------------------------
# One rig for every room object; its skin "room<r>_<k>" shows object k of room r.

def decor_rig():
    bones = [{"name": "root"}, {"name": "object", "parent": "root"}]
    slots = [{"name": "object", "bone": "object", "attachment": "object"}]
    skins = {"default": {}}
    for r in range(3):
        for k in range(5):
            skins["room%d_%d" % (r, k)] = {"object": {"object": {"picture": "Decor/%d/%d" % (r, k)}}}
    anims = {
        "appear": {"duration": 0.45, "bones": {"object": {
            "scale": move((0, 0, 0), (0.25, 1.15, 1.15), (0.45, 1, 1)),
            "rotate": rot((0, -10), (0.25, 4), (0.45, 0))}}},
        "idle": {"duration": 2, "bones": {"object": {
            "scale": move((0, 1, 1), (1, 1.02, 1.03), (2, 1, 1))}}},
    }
    return {"bones": bones, "slots": slots, "skins": skins, "animations": anims}


def main():
    os.makedirs(OUT, exist_ok=True)
    write("male", person_rig("male", 8, "skin%d", False))
    write("female", person_rig("female", 4, "skin%d", False))
    write("male_win", person_rig("male", 8, "win%d", True))
    write("female_win", person_rig("female", 4, "win%d", True))
    write("pet", pet_rig())
    write("toilet", toilet_rig())
    write("monster", monster_rig())
    write("decor", decor_rig())
    return 0


if __name__ == "__main__":
    sys.exit(main())
