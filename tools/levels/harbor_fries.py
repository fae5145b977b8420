# Writes the first franchise, "Harbor Fries": python3 tools/levels/harbor_fries.py data/scenes/1_Harbor.json
# The scene file is what the game reads; change the level here and write it again.
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import offers
import player_rewards
from scene_kit import Level, ref

# The first franchise keeps the saved keys it shipped with: no tag.
level = Level("HarborFries", 1)
add = level.add

# --- managers -----------------------------------------------------------------------------
# The west wing (x < -23) holds the fourth counter. The lot around the restaurant is drawn only.
trees = [(-34, -24), (-34, -8), (-34, 10), (-34, 26), (-22, 25), (-8, 26), (6, 25), (27, -18), (28, 4), (27, 22),
         (-26, -26), (-12, -27), (4, -26), (14, -27)]
ground = [("grass", (-3, -0.12, 0), "lot.grass"), ("road", (21, -0.06, 0), "lot.road")]
ground += [(f"tree{i}", (x, 0, z), "lot.tree" if i % 3 else "lot.bush") for i, (x, z) in enumerate(trees)]
ground += [("sign", (-3, 0, -18.8), "lot.sign", "Harbor Fries")]
# Walls close the restaurant on every side; the drive-thru lane runs outside the east one, past the
# window. The character starts between the second counter and the automat, clear of every money area:
# a start on a pile would collect it at every load.
level.managers(floor_at=(-3, 0, 0), floor_size=(52, 0.1, 40), ground=ground, player_at=(-1, 0, -3),
               walls=[(-5.1, 20.2, 48.6, 0.4, 2.2), (-29.2, 0, 0.4, 40.8, 2.2), (19.6, 0, 0.4, 40.8, 1.0), (-5.1, -20.2, 48.6, 0.4, 1.0)],
               before_player=player_rewards.place)

# --- production ---------------------------------------------------------------------------
# potato fields along the back wall, chips creators and sauce stands in front of them
for i, x in enumerate([-17, -9, -1, 7]):
    level.field(f"field{i+1}", (x, 0, 16), active=(i == 0))
for i, x in enumerate([-17, -11, -5]):
    level.chips(f"chips{i+1}", (x, 0, 9), f"Chips{i+1}")
# Only the first sauce stand has an upgrader; the shelves of the others hold their base capacity + 2.
SAUCE_START_CAPACITY, SAUCE_UPGRADE_STEP, UPGRADER_LEVELS = 8, 3, 3
for i, x in enumerate([-17, -11, -5]):
    top = SAUCE_START_CAPACITY + (SAUCE_UPGRADE_STEP * UPGRADER_LEVELS if i == 0 else 0)
    level.sauce(f"sauce{i+1}", (x, 0, 3), f"Sauce{i+1}", slots=max(18, top + 2))

# --- the counters -------------------------------------------------------------------------
# Counters face the street: customers queue towards -z and leave through the front.
level.money_area("money1", (-9, 0, -8), active=True)
level.counter("counter1", (-13, 0, -5), "Counter1", "money1", 5, active=True)
level.money_area("money2", (-1, 0, -8))
level.counter("counter2", (-5, 0, -5), "Counter2", "money2", 8, kind="sauce")
level.money_area("money3", (7, 0, -8))
level.counter("automat1", (3, 0, -5), "Automat1", "money3", 6, kind="automat")
level.counter("counter3", (11, 0, -5), "Counter3", "money3", 6)
level.money_area("money5", (-22, 0, -8))
level.counter("counter4", (-26, 0, -5), "Counter4", "money5", 7)

# tables in the dining corner
for i, (x, z) in enumerate([(-19, -14), (-15, -14)]):
    level.table(f"table{i+1}", (x, 0, z), "money1")

# --- delivery -----------------------------------------------------------------------------
level.money_area("money4", (13, 0, 6))
cars = level.drive_thru(window_at=(18.5, 0, 0), window_rot=90, money="money4", prep_at=(8, 0, 8),
                        path=[(21, 0, -30), (21, 0, -15), (21, 0, 0), (21, 0, 15), (21, 0, 30)])

# --- workers, the worker office and the player upgrade area --------------------------------
level.worker_pool(5, at=(-2, 0, -1))
level.offices(hr_at=(16, 0, 15), upgrade_at=(16, 0, -14), prices=(150, 120, 120, 100, 100, 200))

# --- pads ---------------------------------------------------------------------------------
upgrader = level.upgrader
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
level.counter_worker("counter1Worker", (-16.5, 0, -2), "counter1", "counter1Up", 150)
level.drive_thru_worker("driveThruWorker", (15, 0, -3), 400)

pad = level.pad
# The chain. Each completion reveals what it unlocks and the next pads.
pad("padChips1", "Unlocker", "PringlesCreator1", (-17, 0, 6.2), 50, 4, ["chips1", "padSauce1"], isTutorialObject=True, TutorialIndex=2)
pad("padSauce1", "Unlocker", "SauceStand", (-17, 0, -0.2), 80, 4, ["sauce1", "padCounterWorker", "padField2"], isTutorialObject=True, TutorialIndex=3)
pad("padCounterWorker", "Unlocker", "Plant1", (-19.5, 0, -2), 540, 4, ["counter1Worker", "chips1Up", "sauce1Up", "padUpgradeArea"])
pad("padField2", "Unlocker", "Plant2", (-9, 0, 12.5), 540, 5, ["field2", "padChips2"], isGivingChest=True, ChestMoneyAmount=300)
pad("padUpgradeArea", "PlayerUpgrade", "PlayerUpgrade", (16, 0, -10), 750, 5, ["upgradeArea", "padCounter2"])
pad("padChips2", "Unlocker", "PringlesCreator2", (-11, 0, 6.2), 680, 5, ["chips2", "chips2Up", "padSauce2"])
pad("padSauce2", "BucketMachineUnlocker", "PotatoCaseCreator1", (-11, 0, -0.2), 1750, 5, ["sauce2", "padField3"])
pad("padCounter2", "CustomerStandUnlocker", "CustomerStand2", (-5, 0, -11), 780, 5, ["counter2", "money2", "padTables"])
pad("padHR", "HRandUpgrade", "HR", (16, 0, 11.5), 3400, 5, ["hrArea", "padChips3"])
# The second table's pad turns the ads on (the rate prompt counts from it); it adds no progress and
# leaves no chest, so the automat's pad carries its share and the chest.
pad("padTables", "TableUnlockerSecond", "Automat2", (-17, 0, -11), 6800, 0, ["table1", "table2", "padAutomat1"])
pad("padField3", "Unlocker", "Plant3", (-1, 0, 12.5), 2200, 5, ["field3", "padHR"])
pad("padAutomat1", "Unlocker", "Automat1", (3, 0, -11), 8700, 10, ["automat1", "money3", "padDriveThru"], isGivingChest=True, ChestMoneyAmount=600)
pad("padChips3", "Unlocker", "PringlesCreator3", (-5, 0, 6.2), 10100, 5, ["chips3", "padSauce3"], isGivingChest=True, ChestMoneyAmount=900)
# The drive-thru opens before the package stand: packages taken with no window to take them would
# fill the hands for good.
pad("padDriveThru", "DriveTruUnlocker", "DriveThru", (15, 0, 0), 11700, 7, ["driveThru", "money4", "driveThruWorker"] + cars + ["padPrep"])
pad("padSauce3", "Unlocker", "PotatoCaseCreator2", (-5, 0, -0.2), 13000, 5, ["sauce3", "padField4"])
pad("padPrep", "PrepareStandUnlocker", "PackageServicePrepareStand", (8, 0, 4.5), 14300, 7, ["prepStand", "prepUp", "padCounter3"])
pad("padField4", "Unlocker", "Plant4", (7, 0, 12.5), 21400, 5, ["field4", "padCounter4"])
pad("padCounter3", "CustomerStandUnlocker", "CustomerStand3", (11, 0, -11), 30500, 7, ["counter3"])
# The west wing: the fourth counter.
pad("padCounter4", "CustomerStandUnlocker", "CustomerStand1", (-26, 0, -11), 23600, 7, ["counter4", "money5"])

# --- level data and tutorial --------------------------------------------------------------
# The logo stands in the back corner of the west wing, away from every pad and path.
level.level_data("padChips1", trash_at=(-21, 0, 0), first_money_at=(-3, 0, -9), cashier_hint_at=(-19.5, 0, -2), logo_at=(-27, 0, 18))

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
level.tutorial(steps)

# --- rewarded offers ----------------------------------------------------------------------
# Open floor between the sauce stands, the counters and the package stand, clear of every pad.
offers.place(add, ref, points=[(0, 0, 1), (4, 0, 1), (-2, 0, -2), (6, 0, -2), (-9, 0, -2), (10, 0, 1), (1, 0, -1.5), (-8, 0, 1)],
             workers_at=(0, 0, -3))

level.write(sys.argv[1])
