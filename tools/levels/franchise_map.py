"""The chain of franchises, shared by every scene generator.

FRANCHISES is the table of the chain, in order. Each row is one franchise scene:

    build_index    the scene's build index (data/scenes/<build_index>_<file>.json); franchises count from 1
    scene_name     the scene's name: the level data's CurrentSceneName, its completion key and the
                   suffix of its "Process" and "MoneyAreaCount" keys
    shown_name     the name the player reads on the map
    file           the scene file's name after the build index
    timer          which idle-revenue timer serves it: "KFCTimer", "BlutosTimer" (the one that also
                   places the first-visit pile of 800) or "ChickFillaTimer"
    menu           which map menu shows it: "RFCButton", "ChickFillaButton" (points a finger at itself
                   the first time) or "BlutosButton"
    worker_key     the saved key of the franchise's hire-worker button (playerPrefKey of its OnHireWorker;
                   each franchise needs its own, or hires would count for all of them)
    ten_plus_key   the saved key of the +10 income bought on the map
    income         idle income per minute per hired worker per money area (multiplierIncome)
    capacity       bank capacity per hired worker (moneyCapacity)
    enter_point    where the first-visit pile is placed in the scene (BlutosTimer only)

A franchise generator calls, with its own build index:

    franchise_map.scene_objects(FRANCHISES, index, logo_at=(x, y, z), first_visit_at=(x, y, z) or None)
        -> the objects to append to the scene: the map (manager, panel, areas, menus), the play
           screen's map button, the franchise logo in the world (walking into it opens the map at the
           next franchise) and, when given, the volume that marks the first visit
    franchise_map.level_data_params(FRANCHISES, index)
        -> the map's fields of IdleLevelDataManager (mapPanel, doritosMapMenu, doritosMapButton, mapImage)

and gives its hire-worker button playerPrefKey = row["worker_key"]. The loading scene's generator
(tools/levels/loading.py) places the timers and the chain map from the same table.

The map's objects are named so that scenarios can press them by path:
    Map/MapHud/Button                              the play screen's map button
    Map/MapPanel/CloseButton                       closes the map
    Map/MapPanel/Area<N>/Unlocked/OpenButton       opens franchise N's menu (Locked/UnlockButton when locked)
    Map/MapPanel/Menu<N>/Unlocked/EnterButton      enters franchise N (DoubleButton: 2X, TenPlusButton: +10)
    Map/MapPanel/Menu<N>/Locked/UnlockButton       unlocks franchise N early by advertisement
"""

# The later franchises sell at twice the first one's prices, so their idle income and bank are twice as
# large too: ten minutes away bank about the price of one of their middle pads.
FRANCHISES = [
    {"build_index": 1, "scene_name": "HarborFries", "shown_name": "Harbor Fries", "file": "Harbor",
     "timer": "KFCTimer", "menu": "RFCButton", "worker_key": "HireWorkerLevel", "ten_plus_key": "TenPlusIncomeHarborFries",
     "income": 2.0, "capacity": 120},
    {"build_index": 2, "scene_name": "SaltyPier", "shown_name": "Salty Pier", "file": "SaltyPier",
     "timer": "BlutosTimer", "menu": "ChickFillaButton", "worker_key": "HireWorkerLevel2", "ten_plus_key": "TenPlusIncomeSaltyPier",
     "income": 5.0, "capacity": 300, "enter_point": [5, 0, -5]},
    {"build_index": 3, "scene_name": "LighthouseDiner", "shown_name": "Lighthouse Diner", "file": "LighthouseDiner",
     "timer": "ChickFillaTimer", "menu": "BlutosButton", "worker_key": "HireWorkerLevel3", "ten_plus_key": "TenPlusIncomeLighthouseDiner",
     "income": 6.0, "capacity": 360},
]

AREA_SPACING = 340
AREA_Y = 190
MENU_Y = -60
AREA_COLORS = [[0.96, 0.72, 0.28, 1], [0.36, 0.7, 0.86, 1], [0.86, 0.46, 0.4, 1]]


def _ref(i):
    return "@" + i


def _obj(id, prefab=None, pos=(0, 0, 0), params=None, active=True, children=None, name=None, layer=None):
    o = {"id": id}
    if name: o["name"] = name
    if prefab: o["prefab"] = prefab
    if layer: o["layer"] = layer
    o["position"] = list(pos)
    if not active: o["active"] = False
    if params: o["params"] = params
    if children: o["children"] = children
    return o


def _row(franchises, index):
    for row in franchises:
        if row["build_index"] == index:
            return row
    raise KeyError(f"no franchise with build index {index}")


def _position(franchises, index):
    return [i for i, row in enumerate(franchises) if row["build_index"] == index][0]


def _area_id(row): return f"mapArea{row['build_index']}"
def _menu_id(row): return f"mapMenu{row['build_index']}"


def _area(franchises, i):
    row = franchises[i]
    following = franchises[i + 1] if i + 1 < len(franchises) else None
    x = (i - (len(franchises) - 1) / 2) * AREA_SPACING
    params = {"mapName": row["scene_name"], "shownName": row["shown_name"], "menu": _ref(_menu_id(row)),
              "color": AREA_COLORS[i % len(AREA_COLORS)]}
    if following: params["nextMapArea"] = _ref(_area_id(following))
    if i == 0: params["startOpen"] = True
    return _obj(_area_id(row), "franchise.MapArea", pos=(x, AREA_Y, 0), name=f"Area{row['build_index']}", params=params)


def _menu(franchises, i):
    row = franchises[i]
    before = franchises[i - 1] if i > 0 else None
    params = {"mapArea": _ref(_area_id(row)), "sceneNumberToLoad": row["build_index"], "tenPlusKey": row["ten_plus_key"],
              "shownName": row["shown_name"]}
    if before:
        params["previousScene"] = before["scene_name"]
        params["lockedText"] = f"Complete {before['shown_name']} to open it"
    return _obj(_menu_id(row), row["menu"], pos=(0, MENU_Y, 0), name=f"Menu{row['build_index']}", active=False, params=params)


def _next_menu_id(franchises, index):
    i = _position(franchises, index)
    return _menu_id(franchises[i + 1]) if i + 1 < len(franchises) else None


def scene_objects(franchises, index, logo_at=None, first_visit_at=None):
    """The objects a franchise scene needs for its map; see the module's docstring."""
    _row(franchises, index)
    areas = [_area(franchises, i) for i in range(len(franchises))]
    menus = [_menu(franchises, i) for i in range(len(franchises))]
    following = _next_menu_id(franchises, index)
    next_elements = [_ref("mapPanel")] + ([_ref(following)] if following else [])
    objects = [_obj("map", "MapManager", name="Map", params={
        "mapnames": [row["scene_name"] for row in franchises], "panel": _ref("mapPanel"), "nextFranchiseElements": next_elements},
        children=[
            _obj("mapHud", "FrienchiseButton", name="MapHud", params={"map": _ref("mapPanel")}),
            _obj("mapPanel", "franchise.MapPanel", name="MapPanel", active=False, params={"title": "Franchises"},
                 children=areas + menus),
        ])]
    if logo_at is not None:
        objects.append(_obj("franchiseLogo", "franchise.Logo", pos=logo_at, name="FranchiseLogo", layer="FranchiseLogo"))
    if first_visit_at is not None:
        objects.append(_obj("firstVisitVolume", "FirstSecondFrienchise", pos=first_visit_at, name="FirstVisitVolume"))
    return objects


def level_data_params(franchises, index):
    """The map's fields of the level data: the panel and, shown with it when the first franchise
    completes, the next franchise's menu; the map button is shown once the level has loaded."""
    params = {"mapPanel": _ref("mapPanel"), "doritosMapButton": _ref("mapHud"), "mapImage": _ref("mapHud")}
    following = _next_menu_id(franchises, index)
    if following: params["doritosMapMenu"] = _ref(following)
    return params


# ---- the loading scene ------------------------------------------------------------------------


def timer_objects(franchises):
    """The idle-revenue timers. The KFCTimer's object keeps itself across scene loads; the other
    timers ride on it as its children."""
    timers = []
    for row in franchises:
        params = {"sceneName": row["scene_name"], "sceneBuildIndex": row["build_index"], "tenPlusKey": row["ten_plus_key"],
                  "workerBoughtKey": row["worker_key"], "multiplierIncome": row["income"], "moneyCapacity": row["capacity"]}
        if row["timer"] == "BlutosTimer":
            params["enterPoint"] = row.get("enter_point", [0, 0, 0])
        timers.append(_obj(f"timer{row['build_index']}", row["timer"], name=f"Timer{row['build_index']}", params=params))
    roots = [t for t in timers if t["prefab"] == "KFCTimer"]
    assert len(roots) == 1, "one franchise is served by the KFCTimer, which carries the others across loads"
    root = roots[0]
    root["children"] = [t for t in timers if t is not root]
    return [root]


def chain_map_objects(franchises):
    """The chain map of the loading scene, drawn over the loading picture: an island per franchise, a
    bridge with its lock between two and the you-are-here marker (franchise.ChainMapStrip builds them
    and its LoadSceneMapManager), and the map's camera, which zooms out over the player's place."""
    camera = _obj("mapCamera", "franchise.MapCamera", pos=(0, 14, -10), name="MapCamera",
                  params={"offsetTransform": _ref("mapCameraTarget")})
    camera["rotation"] = [54, 0, 0]   # looking down from the south
    return [
        _obj("mapCameraTarget", name="MapCameraTarget"),
        camera,
        _obj("chainMap", "franchise.ChainMapStrip", name="ChainMap", params={
            "sceneNames": [row["scene_name"] for row in franchises], "shownNames": [row["shown_name"] for row in franchises],
            "unLockedRenderer": {"mesh": "box", "color": [0.96, 0.72, 0.28]}, "loadSceneCamera": _ref("mapCamera")}),
    ]
