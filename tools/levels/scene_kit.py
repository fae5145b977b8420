# What every franchise generator shares: scene objects, the managers a franchise scene needs, the
# offices with their buttons, pads and upgraders, the level data and the writing of the file.
#
#     level = Level("SaltyPier", 2, tag="Pier")
#     level.managers(floor_size=(60, 0.1, 24), floor_at=(0, 0, 0))
#     ...
#     level.pad("padChips1", "Unlocker", "PringlesCreator1", (x, 0, z), 50, 4, ["chips1", "padSauce1"])
#     level.write(sys.argv[1])
#
# Saved keys (money piles, station counts, upgrade and button levels) are global in the save, so a
# franchise other than the first prefixes them with its tag; the first keeps the keys it shipped with.
import json

import franchise_map


def ref(i):
    return "@" + i


def obj(id, prefab=None, pos=(0, 0, 0), rot=None, params=None, active=True, children=None, layer=None, name=None,
        look=None, tag=None):
    o = {"id": id}
    if name: o["name"] = name
    if prefab: o["prefab"] = prefab
    if tag: o["tag"] = tag
    if layer: o["layer"] = layer
    o["position"] = list(pos)
    if rot is not None: o["rotation"] = [0, rot, 0]
    if not active: o["active"] = False
    if look: o["look"] = look
    if params: o["params"] = params
    if children: o["children"] = children
    return o


def costs(base, growth=1.6):
    return [int(round(base * growth ** i / 10.0)) * 10 for i in range(5)]


# Which param of a pad prefab carries its progress share (and, for some, a second copy of the cost).
def pad_params(prefab, key, cost, share, unlocks):
    params = {"key": key, "changableCost": cost, "unlockList": [ref(u) for u in unlocks]}
    if prefab in ("Unlocker", "TableUnlockerSecond"):
        params.update({"isProcessUnlock": share > 0, "processAmount": share})
    elif prefab == "BucketMachineUnlocker":
        params.update({"cost": cost, "process": share})
    elif prefab == "CustomerStandUnlocker":
        params.update({"Cost": cost, "process": share})
    elif prefab == "DriveTruUnlocker":
        params.update({"Process": share})
    elif prefab in ("HRandUpgrade", "PlayerUpgrade", "PrepareStandUnlocker"):
        params.update({"process": share})
    return params


class Level:
    def __init__(self, scene_name, build_index, tag=""):
        self.scene_name = scene_name
        self.build_index = build_index
        self.tag = tag
        self.objects = []
        self.pads = []          # (id, share)
        self.workers = []

    def key(self, k):
        return self.tag + k

    def add(self, *a, **k):
        o = obj(*a, **k)
        self.objects.append(o)
        return o

    def drawn(self, id, pos, color, size, mesh="box"):
        return self.add(id, pos=pos, look={"mesh": mesh, "color": list(color), "size": list(size)})

    # --- managers, character and camera ------------------------------------------------------
    # ground: drawn-only pieces, (id, pos, look name[, name shown]) or (id, pos, colour, size); walls:
    # (x, z, sx, sz[, height]). before_player(add, ref) places what stands in the scene ahead of the character.
    def managers(self, floor_at, floor_size, walls, ground=None, camera_size=13.0, player_at=(0, 0, -6), camera=None,
                 before_player=None):
        add = self.add
        add("eventManager", "EventManager")
        add("floor", "core.Floor", pos=floor_at, params={"size": list(floor_size)})
        for piece in ground or []:
            if isinstance(piece[2], str): add(piece[0], pos=piece[1], look=piece[2], name=piece[3] if len(piece) > 3 else None)
            else: self.drawn(*piece)
        for i, wall in enumerate(walls):
            x, z, sx, sz = wall[:4]
            add(f"wall{i}", "core.Wall", pos=(x, 0, z), params={"size": [sx, wall[4] if len(wall) > 4 else 2.2, sz]})
        add("pools", "PoolingManager", params={
            "bottleTemplate": {"prefab": "stations.Bottle"}, "chipsTemplate": {"prefab": "stations.Chips"},
            "plantTemplate": {"prefab": "stations.Plant"}, "moneyTemplate": {"prefab": "stations.MoneyNote"},
            "packageTemplate": {"prefab": "Package"}, "preparedPackageTemplate": {"prefab": "customers.PreparedPackage"},
            "saucedChipsTemplate": {"prefab": "customers.SaucedChips"}, "particleTemplate": {"prefab": "economy.UnlockParticle"}})
        add("gameManager", "GameManager", params={"surfacePlayer": ref("floor")})
        add("levelSpawner", "LevelSpawner")
        add("soundManager", "SoundManager")
        add("adsManager", "AdsManager")
        add("remoteConfig", "InterRemoteConfig")
        add("advertisementManager", "AdvertisementManager")
        if before_player: before_player(add, ref)
        add("player", "Player", pos=player_at, name="Player")
        # A rigid follow: the view keeps its angle and slides with the character, never swaying behind it.
        add("camera", "PlayerCameraController", params={"CameraTarget": ref("player"), "CameraMode": "Isometric", "SceneOrbitalAngle": 45,
                                                         "orthographicSize": camera_size, "ElevationAngle": 50.0, "FollowDistance": 30,
                                                         "MovementSmoothing": False, "RotationSmoothing": False, **(camera or {})})

    # --- stations ----------------------------------------------------------------------------
    def field(self, id, pos, active=False, columns=4, rows=2):
        self.add(id, "stations.PlantField", pos=pos, active=active, params={"columns": columns, "rows": rows, "spacing": 1.1})

    def chips(self, id, pos, saved, active=False):
        self.add(id, "stations.ChipsCreator", pos=pos, active=active, params={"pref_key": self.key(saved)})

    # A work cycle may put its bottles two beyond the capacity, so a shelf needs the top upgraded capacity + 2 slots.
    def sauce(self, id, pos, saved, slots=19, active=False):
        self.add(id, "stations.SauceStand", pos=pos, active=active, params={"prefKey": self.key(saved), "slotCount": slots})

    def money_area(self, id, pos, active=False):
        self.add(id, "stations.MoneyArea", pos=pos, active=active, params={"prefKey": self.key(id)})

    # kind: None (bottles), "sauce" (a sauce machine: sauced chips) or "automat"
    # eat_in: (share of customers who eat in at the tables, tip each pays as it sits); none by default.
    def counter(self, id, pos, saved, money, price, kind=None, active=False, rot=180, eat_in=None):
        params = {"prefKey": self.key(saved), "moneyAreaManager": ref(money), "moneyAmount": price}
        if kind == "sauce": params["isSauceMachine"] = True
        if kind == "automat": params["isAutomat"] = True
        if eat_in:
            share, tip = eat_in
            params.update({"eatInShare": share, "eatInTip": tip})
        self.add(id, "CustomerManager", pos=pos, rot=rot, active=active, params=params)

    def table(self, id, pos, money):
        self.add(id, "stations.Table", pos=pos, active=False, params={"moneyAreaManager": ref(money)})

    # The drive-thru, its cars and the package stand. Returns the car ids (the drive-thru pad opens them).
    def drive_thru(self, window_at, window_rot, path, money, prep_at, car_count=4):
        self.add("prepStand", "PackageServicePrepareStand", pos=prep_at, active=False, params={"prefKey": self.key("PrepStand")})
        self.add("driveThruPath", "customers.DriveThruPath", params={"points": [list(p) for p in path]})
        cars = []
        for i in range(car_count):
            cars.append(f"car{i+1}")
            self.add(f"car{i+1}", "PackageServiceCar", active=False, params={"path": ref("driveThruPath"), "isVosvos": i % 2 == 1})
        self.add("driveThru", "DriveTruManager", pos=window_at, rot=window_rot, active=False,
                 params={"pref_key": self.key("DriveThru1"), "cars": [ref(c) for c in cars], "moneyAreaManager": ref(money)})
        return cars

    def worker_pool(self, count, at):
        x, y, z = at
        for i in range(count):
            self.workers.append(f"worker{i+1}")
            self.add(f"worker{i+1}", "workers.Worker", pos=(x + i, y, z), active=False)

    # --- the worker office and the player upgrade area --------------------------------------
    # prices: hire, worker speed, worker capacity, player speed, player capacity, profit (first level;
    # the rest grow as in costs()).
    # hire_key: the hire button's saved level, which the franchise's idle-revenue timer reads.
    def offices(self, hr_at, upgrade_at, prices=(150, 120, 120, 100, 100, 200), hire_growth=1.7, hire_key=None):
        hire, wspeed, wcap, pspeed, pcap, profit = prices
        add = self.add
        add("hrArea", "core.Area", pos=hr_at, layer="HR", active=False, params={"size": [4, 2, 4]})
        add("upgradeArea", "core.Area", pos=upgrade_at, layer="Upgrade", active=False, params={"size": [4, 2, 4], "look": "core.areaUpgrade"})

        # event: what spending on the button is called in the analytics ("hire_worker_harborfries")
        def button(id, prefab, event, price, step, own_key, growth=1.6, **extra):
            params = {"event_name": event, "costs": costs(price, growth), "incrementAmountUpgrade": step}
            if own_key == "HireWorkerLevel" and hire_key: params["playerPrefKey"] = hire_key
            elif self.tag: params["playerPrefKey"] = self.key(own_key)
            params.update(extra)
            return obj(id, prefab, params=params)

        add("hrPanel", "economy.UpgradePanel", active=False, params={"title": "Worker office"}, children=[
            button("hireButton", "OnHireWorker", "hire_worker", hire, 1.0, "HireWorkerLevel", hire_growth),
            button("workerSpeedButton", "OnSpeedBought", "worker_speed", wspeed, 0.5, "WorkerSpeedLevel", hireWorkerButton=ref("hireButton")),
            button("workerCapacityButton", "OnCapacityBought", "worker_capacity", wcap, 1.0, "WorkerCapacityLevel",
                   hireWorkerButton=ref("hireButton")),
        ])
        add("upgradePanel", "economy.UpgradePanel", active=False, params={"title": "Upgrades"}, children=[
            button("playerSpeedButton", "OnPlayerSpeed", "player_speed", pspeed, 1.0, "PlayerSpeedLevel"),
            button("playerCapacityButton", "OnPlayerCapacity", "player_capacity", pcap, 2.0, "PlayerCapacityLevel"),
            button("profitButton", "OnProfitMultiplier", "profit", profit, 0.25, "ProfitLevel"),
        ])
        add("buttonParent", "ButtonParent", params={
            "buttons": [ref(b) for b in ["hireButton", "workerSpeedButton", "workerCapacityButton", "playerSpeedButton",
                                         "playerCapacityButton", "profitButton"]],
            "hrUI": ref("hrPanel"), "playerUpgradeUI": ref("upgradePanel")})

    # --- pads --------------------------------------------------------------------------------
    def pad(self, pid, prefab, key, pos, cost, share, unlocks, **extra):
        params = pad_params(prefab, key, cost, share, unlocks)
        params.update(extra)
        self.pads.append((pid, share))
        self.add(pid, prefab, pos=pos, params=params)

    def upgrader(self, uid, prefab, pos, station, base, **extra):
        params = {"standManager": ref(station), "costs": costs(base, 1.8), "PlayerprefKey": self.key(uid)}
        params.update(extra)
        self.add(uid, prefab, pos=pos, active=False, params=params)

    def counter_worker(self, id, pos, counter, upgrader, cost, saved="CustomerStandWorker"):
        params = {"customerManager": ref(counter), "customerUpgrader": ref(upgrader), "changableCost": cost}
        if self.tag: params["PlayerprefKey"] = self.key(saved)
        self.add(id, "CustomerStandWorkerUnlocker", pos=pos, active=False, params=params)

    def drive_thru_worker(self, id, pos, cost):
        params = {"driveTruManager": ref("driveThru"), "upgrader": ref("driveThruUp"), "changableCost": cost}
        if self.tag: params["PlayerprefKey"] = self.key("PrepareStandWorker")
        self.add(id, "PrepareStandWorkerUnlock", pos=pos, active=False, params=params)

    def check_progress(self):
        total = sum(s for _, s in self.pads)
        assert total == 100, total
        keys = [o["params"]["key"] for o in self.objects if o["id"] in {p for p, _ in self.pads}]
        assert len(keys) == len(set(keys)), "two pads share a key"

    # --- level data, tutorial, file ----------------------------------------------------------
    # A later franchise has no first-run pile and no tutorial steps: the first pad is shown on entry.
    # logo_at: where the franchise logo stands (walking into it opens the map at the next franchise);
    # first_visit_at: the volume that marks the first visit, for the franchise whose timer places the
    # first-visit pile.
    def level_data(self, first_pad, trash_at, first_money_at=None, cashier_hint_at=None, logo_at=None, first_visit_at=None):
        add = self.add
        if first_money_at is not None: add("firstMoneySpot", pos=first_money_at)
        if cashier_hint_at is not None:
            # Where the arrow points for hiring the cashier; shown again on later loads, so it is only a marker.
            add("cashierHint", pos=cashier_hint_at)
        # The bin is a volume on the "TrashCan" layer: walking in empties the trash a carrier holds.
        add("trash", "core.Area", pos=trash_at, layer="TrashCan", params={"size": [2, 2, 2]},
            children=[obj("trashCan", look="core.trashCan")])
        add("endMarker", pos=(0, 0, 0), active=False, look={"mesh": "cylinder", "color": [1, 0.85, 0.2, 0.8], "size": [1.6, 0.05, 1.6]})
        params = {"CurrentSceneName": self.scene_name}
        if first_money_at is not None: params["moneyAreaPosition"] = ref("firstMoneySpot")
        params.update({
            "moneyAreaManagerTemplate": {"prefab": "stations.MoneyArea", "params": {"prefKey": self.key("FirstMoney"), "isTutorialMoney": True}},
            "firstTimeTutorialChecker": {"prefab": "FirstTutorialChecker"},
            "firstunlocker": ref(first_pad), "trashTransform": ref("trash"), "endTutorialMarker": ref("endMarker"),
            "lockedWorkers": [ref(w) for w in self.workers]})
        params.update(franchise_map.level_data_params(franchise_map.FRANCHISES, self.build_index))
        add("levelData", "IdleLevelDataManager", params=params)
        self.objects.extend(franchise_map.scene_objects(franchise_map.FRANCHISES, self.build_index, logo_at=logo_at,
                                                        first_visit_at=first_visit_at))

    def tutorial(self, steps):
        self.add("tutorialManager", "TutorialManager", params={"tutorials": steps})

    def write(self, path):
        self.check_progress()
        scene = {"name": self.scene_name, "buildIndex": self.build_index, "objects": self.objects}
        json.dump(scene, open(path, "w"), indent=1)
        print("objects", len(self.objects), "pads", len(self.pads))
