# Writes the first franchise, "Harbor Fries": python3 tools/levels/harbor_fries.py data/scenes/1_Harbor.json
# The scene file is what the game reads; change the level here and write it again.
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import franchise_map
import offers
import player_rewards

BUILD_INDEX = 1

objects = []
def obj(id, prefab=None, pos=(0, 0, 0), rot=None, params=None, active=True, children=None, layer=None, name=None, look=None, tag=None):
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
def add(*a, **k):
    o = obj(*a, **k); objects.append(o); return o
def ref(i): return "@" + i

# --- managers -----------------------------------------------------------------------------
add("eventManager", "EventManager")
# The west wing (x < -23) holds the fourth counter.
add("floor", "core.Floor", pos=(-3, 0, 0), params={"size": [52, 0.1, 40]})
# the lot around the restaurant (drawn only)
add("grass", pos=(-3, -0.12, 0), look="lot.grass")
add("road", pos=(21, -0.06, 0), look="lot.road")
for i, (x, z) in enumerate([(-34, -24), (-34, -8), (-34, 10), (-34, 26), (-22, 25), (-8, 26), (6, 25), (27, -18), (28, 4), (27, 22),
                            (-26, -26), (-12, -27), (4, -26), (14, -27)]):
    add(f"tree{i}", pos=(x, 0, z), look="lot.tree" if i % 3 else "lot.bush")
add("sign", pos=(-3, 0, -18.8), look="lot.sign", name="Harbor Fries")

# walls close the restaurant on every side; the drive-thru lane runs outside the east one, past the window
for i, (x, z, sx, sz, h) in enumerate([(-5.1, 20.2, 48.6, 0.4, 2.2), (-29.2, 0, 0.4, 40.8, 2.2), (19.6, 0, 0.4, 40.8, 1.0),
                                       (-5.1, -20.2, 48.6, 0.4, 1.0)]):
    add(f"wall{i}", "core.Wall", pos=(x, 0, z), params={"size": [sx, h, sz]})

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
player_rewards.place(add, ref)

# --- the character and the camera ---------------------------------------------------------
# Between the second counter and the automat, clear of every money area: a start on a pile would
# collect it at every load.
add("player", "Player", pos=(-1, 0, -3), name="Player")
# A rigid follow: the view keeps its angle and slides with the character, never swaying behind it.
add("camera", "PlayerCameraController", params={"CameraTarget": ref("player"), "CameraMode": "Isometric", "orthographicSize": 13.0,
                                                 "ElevationAngle": 50.0, "FollowDistance": 30, "MovementSmoothing": False,
                                                 "RotationSmoothing": False})

# --- production ---------------------------------------------------------------------------
# potato fields along the back wall
fields = []
for i, x in enumerate([-17, -9, -1, 7]):
    fid = f"field{i+1}"
    fields.append(fid)
    add(fid, "stations.PlantField", pos=(x, 0, 16), active=(i == 0), params={"columns": 4, "rows": 2, "spacing": 1.1})
# chips creators
chips = []
for i, x in enumerate([-17, -11, -5]):
    cid = f"chips{i+1}"
    chips.append(cid)
    add(cid, "stations.ChipsCreator", pos=(x, 0, 9), active=False, params={"pref_key": f"Chips{i+1}"})
# sauce stands (each makes its own shelf). A work cycle may put its bottles two beyond the capacity,
# so a shelf needs the top upgraded capacity + 2 slots.
SAUCE_START_CAPACITY, SAUCE_UPGRADE_STEP, UPGRADER_LEVELS = 8, 3, 3
sauce_upgraded = {"sauce1"}
stands = []
for i, x in enumerate([-17, -11, -5]):
    sid = f"sauce{i+1}"
    stands.append(sid)
    top = SAUCE_START_CAPACITY + (SAUCE_UPGRADE_STEP * UPGRADER_LEVELS if sid in sauce_upgraded else 0)
    add(sid, "stations.SauceStand", pos=(x, 0, 3), active=False, params={"prefKey": f"Sauce{i+1}", "slotCount": max(18, top + 2)})

# --- the counters -------------------------------------------------------------------------
# Counters face the street: customers queue towards -z and leave through the front.
money = {}
def money_area(mid, pos, active=True):
    money[mid] = add(mid, "stations.MoneyArea", pos=pos, active=active, params={"prefKey": mid})
money_area("money1", (-9, 0, -8))
add("counter1", "CustomerManager", pos=(-13, 0, -5), rot=180, params={"prefKey": "Counter1", "moneyAreaManager": ref("money1"), "moneyAmount": 5})
money_area("money2", (-1, 0, -8), active=False)
add("counter2", "CustomerManager", pos=(-5, 0, -5), rot=180, active=False,
    params={"prefKey": "Counter2", "isSauceMachine": True, "moneyAreaManager": ref("money2"), "moneyAmount": 8})
money_area("money3", (7, 0, -8), active=False)
add("automat1", "CustomerManager", pos=(3, 0, -5), rot=180, active=False,
    params={"prefKey": "Automat1", "isAutomat": True, "moneyAreaManager": ref("money3"), "moneyAmount": 6})
add("counter3", "CustomerManager", pos=(11, 0, -5), rot=180, active=False,
    params={"prefKey": "Counter3", "moneyAreaManager": ref("money3"), "moneyAmount": 6})
money_area("money5", (-22, 0, -8), active=False)
add("counter4", "CustomerManager", pos=(-26, 0, -5), rot=180, active=False,
    params={"prefKey": "Counter4", "moneyAreaManager": ref("money5"), "moneyAmount": 7})

# tables in the dining corner
for i, (x, z) in enumerate([(-19, -14), (-15, -14)]):
    add(f"table{i+1}", "stations.Table", pos=(x, 0, z), active=False, params={"moneyAreaManager": ref("money1")})

# --- delivery -----------------------------------------------------------------------------
money_area("money4", (13, 0, 6), active=False)
add("prepStand", "PackageServicePrepareStand", pos=(8, 0, 8), active=False, params={"prefKey": "PrepStand"})
add("driveThruPath", "customers.DriveThruPath", params={"points": [[21, 0, -30], [21, 0, -15], [21, 0, 0], [21, 0, 15], [21, 0, 30]]})
cars = []
for i in range(4):
    cars.append(f"car{i+1}")
    add(f"car{i+1}", "PackageServiceCar", active=False, params={"path": ref("driveThruPath"), "isVosvos": i % 2 == 1})
add("driveThru", "DriveTruManager", pos=(18.5, 0, 0), rot=90, active=False,
    params={"pref_key": "DriveThru1", "cars": [ref(c) for c in cars], "moneyAreaManager": ref("money4")})

# --- workers ------------------------------------------------------------------------------
workers = []
for i in range(5):
    workers.append(f"worker{i+1}")
    add(f"worker{i+1}", "workers.Worker", pos=(-2 + i, 0, -1), active=False)

# --- the worker office and the player upgrade area ---------------------------------------
add("hrArea", "core.Area", pos=(16, 0, 15), layer="HR", active=False, params={"size": [4, 2, 4]})
add("upgradeArea", "core.Area", pos=(16, 0, -14), layer="Upgrade", active=False, params={"size": [4, 2, 4], "look": "core.areaUpgrade"})

def costs(base, growth=1.6):
    return [int(round(base * growth ** i / 10.0)) * 10 for i in range(5)]
add("hrPanel", "economy.UpgradePanel", active=False, params={"title": "Worker office"}, children=[
    obj("hireButton", "OnHireWorker", params={"event_name": "hire_worker", "costs": costs(150, 1.7), "incrementAmountUpgrade": 1.0}),
    obj("workerSpeedButton", "OnSpeedBought", params={"event_name": "worker_speed", "costs": costs(120), "incrementAmountUpgrade": 0.5, "hireWorkerButton": ref("hireButton")}),
    obj("workerCapacityButton", "OnCapacityBought", params={"event_name": "worker_capacity", "costs": costs(120), "incrementAmountUpgrade": 1.0, "hireWorkerButton": ref("hireButton")}),
])
add("upgradePanel", "economy.UpgradePanel", active=False, params={"title": "Upgrades"}, children=[
    obj("playerSpeedButton", "OnPlayerSpeed", params={"event_name": "player_speed", "costs": costs(100), "incrementAmountUpgrade": 1.0}),
    obj("playerCapacityButton", "OnPlayerCapacity", params={"event_name": "player_capacity", "costs": costs(100), "incrementAmountUpgrade": 2.0}),
    obj("profitButton", "OnProfitMultiplier", params={"event_name": "profit", "costs": costs(200), "incrementAmountUpgrade": 0.25}),
])
add("buttonParent", "ButtonParent", params={
    "buttons": [ref(b) for b in ["hireButton", "workerSpeedButton", "workerCapacityButton", "playerSpeedButton", "playerCapacityButton", "profitButton"]],
    "hrUI": ref("hrPanel"), "playerUpgradeUI": ref("upgradePanel")})

# --- pads ---------------------------------------------------------------------------------
# (id, prefab, key, position, cost, share, unlocks, extra params)
pads = []
def pad(pid, prefab, key, pos, cost, share, unlocks, **extra):
    params = {"key": key, "changableCost": cost, "unlockList": [ref(u) for u in unlocks]}
    if prefab in ("Unlocker",):
        params.update({"isProcessUnlock": share > 0, "processAmount": share})
    elif prefab == "BucketMachineUnlocker":
        params.update({"cost": cost, "process": share})
    elif prefab == "CustomerStandUnlocker":
        params.update({"Cost": cost, "process": share})
    elif prefab == "DriveTruUnlocker":
        params.update({"Process": share})
    elif prefab in ("HRandUpgrade", "PlayerUpgrade", "PrepareStandUnlocker"):
        params.update({"process": share})
    params.update(extra)
    pads.append((pid, share))
    add(pid, prefab, pos=pos, params=params)

def upgrader(uid, prefab, pos, station, base, **extra):
    params = {"standManager": ref(station), "costs": costs(base, 1.8), "PlayerprefKey": uid}
    params.update(extra)
    add(uid, prefab, pos=pos, active=False, params=params)

# Upgraders other than the first chips machine's may turn, now and then, into pads completed by an
# advertisement. The first one never does, so that some upgrader always takes money (a level whose
# upgraders would all ask for an advertisement keeps them as they are) and the chain never waits on one.
upgrader("chips1Up", "PatatoCreatorUpgrader", (-14.5, 0, 11), "chips1", 900, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=2)
upgrader("chips2Up", "PatatoCreatorUpgrader", (-8.5, 0, 11), "chips2", 1800, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=2,
         isAdvertisementUnlocker=True)
upgrader("sauce1Up", "BucketMachineUpgrader", (-14.5, 0, 5), "sauce1", 900, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=SAUCE_UPGRADE_STEP,
         isAdvertisementUnlocker=True)
upgrader("counter1Up", "CustomerStandUpgrader", (-16, 0, -9), "counter1", 1200, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
upgrader("prepUp", "PrepareStandUpgrader", (10.5, 0, 11), "prepStand", 1800, isAdvertisementUnlocker=True)
upgrader("driveThruUp", "DriveTruUpgrader", (15, 0, 3), "driveThru", 2400, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
add("counter1Worker", "CustomerStandWorkerUnlocker", pos=(-16.5, 0, -2), active=False,
    params={"customerManager": ref("counter1"), "customerUpgrader": ref("counter1Up"), "changableCost": 200})
add("driveThruWorker", "PrepareStandWorkerUnlock", pos=(15, 0, -3), active=False,
    params={"driveTruManager": ref("driveThru"), "upgrader": ref("driveThruUp"), "changableCost": 400})

# The chain. Each completion reveals what it unlocks and the next pads.
pad("padChips1", "Unlocker", "PringlesCreator1", (-17, 0, 6.2), 50, 4, ["chips1", "padSauce1"], isTutorialObject=True, TutorialIndex=2)
pad("padSauce1", "Unlocker", "SauceStand", (-17, 0, -0.2), 80, 4, ["sauce1", "padCounterWorker", "padField2"], isTutorialObject=True, TutorialIndex=3)
pad("padCounterWorker", "Unlocker", "Plant1", (-19.5, 0, -2), 1500, 4, ["counter1Worker", "chips1Up", "sauce1Up", "padUpgradeArea"])
pad("padField2", "Unlocker", "Plant2", (-9, 0, 12.5), 1700, 5, ["field2", "padChips2"], isGivingChest=True, ChestMoneyAmount=300)
pad("padUpgradeArea", "PlayerUpgrade", "PlayerUpgrade", (16, 0, -10), 2100, 5, ["upgradeArea", "padCounter2"])
pad("padChips2", "Unlocker", "PringlesCreator2", (-11, 0, 6.2), 1950, 5, ["chips2", "chips2Up", "padSauce2"])
pad("padSauce2", "BucketMachineUnlocker", "PotatoCaseCreator1", (-11, 0, -0.2), 2450, 5, ["sauce2", "padHR"])
pad("padCounter2", "CustomerStandUnlocker", "CustomerStand2", (-5, 0, -11), 2600, 5, ["counter2", "money2", "padTables"])
pad("padHR", "HRandUpgrade", "HR", (16, 0, 11.5), 3900, 5, ["hrArea", "padField3"])
# The second table's pad turns the ads on (the rate prompt counts from it); it adds no progress and
# leaves no chest, so the automat's pad carries its share and the chest.
pad("padTables", "TableUnlockerSecond", "Automat2", (-17, 0, -11), 5650, 0, ["table1", "table2", "padAutomat1"])
pad("padField3", "Unlocker", "Plant3", (-1, 0, 12.5), 6500, 5, ["field3", "padChips3"])
pad("padAutomat1", "Unlocker", "Automat1", (3, 0, -11), 6750, 10, ["automat1", "money3", "padDriveThru"], isGivingChest=True, ChestMoneyAmount=600)
pad("padChips3", "Unlocker", "PringlesCreator3", (-5, 0, 6.2), 7100, 5, ["chips3", "padSauce3"], isGivingChest=True, ChestMoneyAmount=900)
# The drive-thru opens before the package stand: packages taken with no window to take them would
# fill the hands for good.
pad("padDriveThru", "DriveTruUnlocker", "DriveThru", (15, 0, 0), 7600, 7, ["driveThru", "money4", "driveThruWorker"] + cars + ["padPrep"])
pad("padSauce3", "Unlocker", "PotatoCaseCreator2", (-5, 0, -0.2), 8000, 5, ["sauce3", "padField4"])
pad("padPrep", "PrepareStandUnlocker", "PackageServicePrepareStand", (8, 0, 4.5), 8500, 7, ["prepStand", "prepUp", "padCounter3"])
pad("padField4", "Unlocker", "Plant4", (7, 0, 12.5), 10700, 5, ["field4", "padCounter4"])
pad("padCounter3", "CustomerStandUnlocker", "CustomerStand3", (11, 0, -11), 12350, 7, ["counter3"])
# The west wing: the fourth counter.
pad("padCounter4", "CustomerStandUnlocker", "CustomerStand1", (-26, 0, -11), 12950, 7, ["counter4", "money5"])

total = sum(s for _, s in pads)
assert total == 100, total

# --- level data and tutorial --------------------------------------------------------------
add("firstMoneySpot", pos=(-3, 0, -9))
# Where the arrow points for hiring the cashier; shown again on later loads, so it is only a marker.
add("cashierHint", pos=(-19.5, 0, -2))
add("trash", pos=(-21, 0, 0), look="core.trashCan")
add("endMarker", pos=(0, 0, 0), active=False, look={"mesh": "cylinder", "color": [1, 0.85, 0.2, 0.8], "size": [1.6, 0.05, 1.6]})
add("levelData", "IdleLevelDataManager", params={
    "CurrentSceneName": "HarborFries", "moneyAreaPosition": ref("firstMoneySpot"),
    "moneyAreaManagerTemplate": {"prefab": "stations.MoneyArea", "params": {"prefKey": "FirstMoney", "isTutorialMoney": True}},
    "firstTimeTutorialChecker": {"prefab": "FirstTutorialChecker"},
    "firstunlocker": ref("padChips1"), "trashTransform": ref("trash"), "endTutorialMarker": ref("endMarker"),
    "lockedWorkers": [ref(w) for w in workers], **franchise_map.level_data_params(franchise_map.FRANCHISES, BUILD_INDEX)})

# --- the franchise map --------------------------------------------------------------------
# The logo stands in the back corner of the west wing, away from every pad and path.
objects.extend(franchise_map.scene_objects(franchise_map.FRANCHISES, BUILD_INDEX, logo_at=(-27, 0, 18)))

steps = [
    {"target": "@firstMoneySpot", "text": "collect_first_money"},                # 0
    {"target": "@padChips1", "text": "build_chips_machine"},                     # 1
    {"target": "@padSauce1", "text": "build_sauce_stand"},                       # 2
    {"target": "@field1", "text": "potatoes_grow", "isOnlyText": True},          # 3
    {"target": "@field1", "text": "harvest_potatoes"},                           # 4
    {"target": "@chips1", "text": "feed_chips_machine"},                         # 5
    {"target": "@chips1", "text": "take_chips"},                                 # 6
    {"target": "@sauce1", "text": "feed_sauce_stand"},                           # 7
    {"target": "@sauce1", "text": "take_bottles"},                               # 8
    {"target": "@counter1", "text": "serve_counter"},                            # 9
    {"target": "@counter1", "text": "customers_buy", "isOnlyText": True, "isTimedTutorial": True, "timeToShow": 2},  # 10
    {"target": "@money1", "text": "collect_sales"},                              # 11
    {"target": "@cashierHint", "text": "hire_cashier"},                         # 12
    {"target": "@counter1", "text": "cashier_hired", "isOnlyText": True},        # 13
    # timeToShow is when the step starts (after the one before); hideAfter is how long its hint stays.
    {"target": "@padField2", "text": "grow_the_restaurant", "isOnlyText": True, "isTimedTutorial": True, "timeToShow": 4,
     "hideAfter": 5},  # 14
]
add("tutorialManager", "TutorialManager", params={"tutorials": steps})

# --- rewarded offers ----------------------------------------------------------------------
# Open floor between the sauce stands, the counters and the package stand, clear of every pad.
offers.place(add, ref, points=[(0, 0, 1), (4, 0, 1), (-2, 0, -2), (6, 0, -2), (-9, 0, -2), (10, 0, 1), (1, 0, -1.5), (-8, 0, 1)],
             workers_at=(0, 0, -3))

scene = {"name": "HarborFries", "buildIndex": BUILD_INDEX, "objects": objects}
json.dump(scene, open(sys.argv[1], "w"), indent=1)
print("objects", len(objects), "pads", len(pads))
