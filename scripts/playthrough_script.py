#!/usr/bin/env python3
"""Writes the drawing levels' playthrough as a runner script, for measuring the window through a
long play (peak memory, frame costs):

    scripts/playthrough_script.py 20 /tmp/play20.jsonl
    xvfb-run -a build/release/hurryhome --script /tmp/play20.jsonl --ads nofill --stats \\
        --data-dir "$(mktemp -d)" $(scripts/playthrough_script.py --prefs)

The path is the one tests/game/playthrough_test.cpp plays: consent, then level after level by its
hint, one level lost and replayed, a trip home through the settings, the rate and bonus screens
as they come. The --pref arguments give the player every look, so no shop offer steps in."""
import base64
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "levels", "Level")
LOST_LEVEL, HOME_LEVEL, ACCEPT_BONUS_AFTER, RATE_LEVEL = 8, 10, 6, 6


def owns(key, count):
    record = bytes([1]) + b"".join(struct.pack("<I", i) for i in range(count))
    return key + "=string:" + base64.b64encode(record).decode()


def prefs():
    return ["--pref", "IsFirstShowBuildMenu=int:1", "--pref", owns("SkinMaleOwner", 8),
            "--pref", owns("SkinFemaleOwner", 4), "--pref", owns("ToiletOwner", 6)]


def script(levels, total):
    steps = []
    add = steps.append
    wait_load = {"until": {"type": "level", "op": "load"}, "timeout": 4}
    add({"until": {"menu": "PopupGDPR"}, "timeout": 12})
    add({"tap": "PopupGDPR/btnAgree"})
    add({"until": {"menu": "MainMenu"}, "timeout": 12})
    add({"wait": 1})
    add({"tap": "MainMenu/PlayBtn"})
    for level in range(1, levels + 1):
        steps += [wait_load, {"wait": 1.5}]
        if level == LOST_LEVEL:
            with open(os.path.join(LEVELS, f"Level{level}.json")) as f:
                wrong = json.load(f)["characters"][0]["wrong"]
            steps += [{"drag": wrong, "duration": 0.6}, {"until": {"menu": "LoseMenu"}, "timeout": 10},
                      {"wait": 1.5}, {"tap": "LoseMenu/ReplayBtn"}, wait_load, {"wait": 1.5}]
        if level == HOME_LEVEL:
            steps += [{"tap": "IngameMenu/BackBtn"},
                      {"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 4},
                      {"wait": 1.5}, {"tap": "MainMenu/SettingBtn"}, {"wait": 1}]
            for toggle in ("MusicBtn", "SoundBtn", "VibrateBtn"):
                steps += [{"tap": "SettingMenu/" + toggle}, {"wait": 0.3}]
            steps += [{"tap": "SettingMenu/BackBtn"}, {"wait": 1}, {"tap": "MainMenu/PlayBtn"}, wait_load,
                      {"wait": 1.5}]
        # The rate screen on the fifth counted win (once rated it never asks again); a bonus offer
        # after every third level but the last.
        if level == RATE_LEVEL:
            steps += [{"tap": "RateMenu/StarBtn4"}, {"tap": "RateMenu/RateBtn"}, {"wait": 1}]
        steps += [{"solve": True}, {"until": {"menu": "WinMenu"}, "timeout": 10}, {"wait": 2},
                  {"tap": "WinMenu/NextBtn"}]
        if level % 3 == 0 and level < total:
            steps += [{"until": {"menu": "BonusMenu"}, "timeout": 4}, {"wait": 4}]
            if level == ACCEPT_BONUS_AFTER:
                steps += [{"tap": "BonusMenu/PlayBonus"}, {"wait": 1}, {"tap": "AdsUnavailablePopUp/CloseBtn"},
                          {"wait": 1}]
            steps.append({"tap": "BonusMenu/MissIt"})
    if levels == total:
        steps += [{"until": {"menu": "TransitionModeMenu"}, "timeout": 6}, {"wait": 1.5},
                  {"tap": "TransitionModeMenu/HomeBtn"},
                  {"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 4}]
    else:
        steps.append(wait_load)
    steps.append({"wait": 1.5})
    return "".join(json.dumps(s) + "\n" for s in steps)


def main():
    if sys.argv[1:] == ["--prefs"]:
        print(" ".join(prefs()))
        return 0
    total = 0
    while os.path.exists(os.path.join(LEVELS, f"Level{total + 1}.json")):
        total += 1
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or not 1 <= int(sys.argv[1]) <= total:
        print(f"usage: {sys.argv[0]} LEVELS(1..{total}) OUT.jsonl | --prefs", file=sys.stderr)
        return 2
    with open(sys.argv[2], "w") as out:
        out.write(script(int(sys.argv[1]), total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
