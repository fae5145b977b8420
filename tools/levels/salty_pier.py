# Writes the second franchise, "Salty Pier": python3 tools/levels/salty_pier.py data/scenes/2_SaltyPier.json
# A long pier: the kitchen in the middle of the north side, counters out in two wings, so every sale
# is a walk; five counters (two with sauce machines), two dining spots and the drive-thru at the
# pier's east end.
import sys

import offers
import player_rewards
from scene_kit import Level, ref

level = Level("SaltyPier", 2, tag="Pier")
add = level.add

# x runs along the pier, -36 to 38; the north side (z = 16) is the harbour wall, the south side the
# promenade the customers come from.
planks = (0.62, 0.48, 0.34)
level.managers(floor_at=(1, 0, -4), floor_size=(74, 0.1, 40), player_at=(0, 0, -5),
               ground=[("water", (1, -0.3, -4), (0.2, 0.42, 0.62), (120, 0.1, 90)),
                       ("boards", (1, -0.1, -4), planks, (75, 0.1, 41)),   # a rim round the tiled floor
                       ("road", (36, -0.01, 0), (0.32, 0.32, 0.35), (5, 0.1, 64))],
               walls=[(1, 16.2, 74, 0.4), (-36.2, 0, 0.4, 32.4), (38.2, 8, 0.4, 16.4)])
# bollards along the harbour wall, drawn only
for i, x in enumerate(range(-32, 36, 8)):
    level.drawn(f"bollard{i}", (x, 0.4, 16.8), (0.2, 0.2, 0.22), (0.5, 0.8, 0.5), mesh="cylinder")

# --- the kitchen ----------------------------------------------------------------------------
for i, x in enumerate([-4, 4, -12, 12]):
    level.field(f"field{i+1}", (x, 0, 12.5), active=(i == 0))
for i, x in enumerate([-4, 2, 8]):
    level.chips(f"chips{i+1}", (x, 0, 4.5), f"Chips{i+1}")
for i, x in enumerate([-4, 2, 8]):
    level.sauce(f"sauce{i+1}", (x, 0, -1.5), f"Sauce{i+1}")

# --- the counters ---------------------------------------------------------------------------
# The west wing's two counters send a share of their customers to the tables: (share, tip).
EAT_IN = (0.4, 4)
# The first counter sells sauced chips; the wings open one counter at a time.
level.money_area("money1", (2, 0, -12), active=True)
level.counter("counter1", (-2, 0, -9), "Counter1", "money1", 12, kind="sauce", active=True)
level.money_area("money2", (22, 0, -12))
level.counter("counter2", (18, 0, -9), "Counter2", "money2", 14)
level.money_area("money3", (-14, 0, -12))
level.counter("automat1", (-18, 0, -9), "Automat1", "money3", 14, kind="automat", eat_in=EAT_IN)
level.money_area("money4", (-26, 0, -12))
level.counter("counter3", (-30, 0, -9), "Counter3", "money4", 18, kind="sauce", eat_in=EAT_IN)
level.money_area("money5", (30, 0, -12))
level.counter("counter4", (26, 0, -9), "Counter4", "money5", 16)

# the dining spot at the west end, behind the wing's counters, out of the customers' way out
for i, (x, z) in enumerate([(-33, 3), (-29, 3), (-33, -2)]):
    level.table(f"table{i+1}", (x, 0, z), "money3" if i < 2 else "money4")

# --- delivery at the east end ----------------------------------------------------------------
level.money_area("money6", (32, 0, 6))
cars = level.drive_thru(window_at=(33.5, 0, 0), window_rot=90, money="money6", prep_at=(27, 0, 7),
                        path=[(36, 0, -34), (36, 0, -17), (36, 0, 0), (36, 0, 15), (36, 0, 30)])

# --- workers and the two offices --------------------------------------------------------------
level.worker_pool(5, at=(-2, 0, -4))
level.offices(hr_at=(20, 0, 10), upgrade_at=(-24, 0, 8), prices=(300, 300, 300, 260, 260, 520), hire_key="HireWorkerLevel2")

# --- pads -----------------------------------------------------------------------------------
level.upgrader("chips1Up", "PatatoCreatorUpgrader", (-4, 0, 8), "chips1", 2200, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=2)
level.upgrader("chips2Up", "PatatoCreatorUpgrader", (0.5, 0, 8), "chips2", 4400, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=2, isAdvertisementUnlocker=True)
level.upgrader("sauce1Up", "BucketMachineUpgrader", (-0.5, 0, -4.3), "sauce1", 2200, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=3, isAdvertisementUnlocker=True)
level.upgrader("counter1Up", "CustomerStandUpgrader", (-6, 0, -13), "counter1", 2800, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
level.upgrader("prepUp", "PrepareStandUpgrader", (29.5, 0, 10), "prepStand", 4400, isAdvertisementUnlocker=True)
level.upgrader("driveThruUp", "DriveTruUpgrader", (30, 0, 3), "driveThru", 5600, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
level.counter_worker("counter1Worker", (-6, 0, -6), "counter1", "counter1Up", 500)
# the east wing's counter is far from the kitchen: a cashier there frees the player early
level.upgrader("counter2Up", "CustomerStandUpgrader", (14, 0, -13), "counter2", 4000, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
level.counter_worker("counter2Worker", (14, 0, -6), "counter2", "counter2Up", 1000, saved="CustomerStandWorker2")
level.drive_thru_worker("driveThruWorker", (30, 0, -3), 1000)

pad = level.pad
# The first chips machine and sauce stand must stay within the welcome pile (6,400): nothing sells
# before both stand, so a player who arrives with nothing else would stand still.
pad("padChips1", "Unlocker", "PringlesCreator1", (-4, 0, 1.7), 2000, 4, ["chips1", "padSauce1"])
pad("padSauce1", "Unlocker", "SauceStand", (-4, 0, -4.3), 4000, 4, ["sauce1", "padField2", "padCounterWorker"])
pad("padField2", "Unlocker", "Plant2", (4, 0, 9), 1700, 4, ["field2", "padChips2"], isGivingChest=True, ChestMoneyAmount=300)
pad("padCounterWorker", "Unlocker", "Plant1", (-9, 0, -6), 1800, 5, ["counter1Worker", "chips1Up", "sauce1Up", "padUpgradeArea"])
pad("padChips2", "Unlocker", "PringlesCreator2", (2, 0, 1.7), 1800, 5, ["chips2", "chips2Up", "padCounter2"])
pad("padUpgradeArea", "PlayerUpgrade", "PlayerUpgrade", (-24, 0, 4), 1200, 5, ["upgradeArea", "padSauce2"])
# the east wing's first counter
pad("padCounter2", "CustomerStandUnlocker", "CustomerStand2", (18, 0, -15), 1900, 5, ["counter2", "money2", "counter2Worker", "counter2Up", "padField3"])
pad("padSauce2", "BucketMachineUnlocker", "PotatoCaseCreator1", (2, 0, -4.3), 2050, 5, ["sauce2", "padAutomat1"])
pad("padHR", "HRandUpgrade", "HR", (20, 0, 6), 4000, 5, ["hrArea", "padChips3"])
# the west wing: the automat, then its dining spot
pad("padAutomat1", "Unlocker", "Automat1", (-18, 0, -15), 9400, 5, ["automat1", "money3", "padTables"])
pad("padField3", "Unlocker", "Plant3", (-12, 0, 9), 3700, 5, ["field3", "padHR"])
pad("padTables", "TableUnlockerSecond", "Automat2", (-28, 0, -3), 14200, 5, ["table1", "table2", "padCounter3"], isGivingChest=True, ChestMoneyAmount=600)
pad("padChips3", "Unlocker", "PringlesCreator3", (8, 0, 1.7), 11200, 5, ["chips3", "padSauce3"], isGivingChest=True, ChestMoneyAmount=900)
pad("padCounter3", "CustomerStandUnlocker", "CustomerStand3", (-30, 0, -15), 16800, 6, ["counter3", "money4", "table3", "padDriveThru"])
pad("padSauce3", "Unlocker", "PotatoCaseCreator2", (8, 0, -4.3), 22700, 5, ["sauce3", "padField4"])
pad("padDriveThru", "DriveTruUnlocker", "DriveThru", (30, 0, 0), 28500, 7, ["driveThru", "money6", "driveThruWorker"] + cars + ["padPrep"])
pad("padField4", "Unlocker", "Plant4", (12, 0, 9), 34100, 5, ["field4"])
pad("padPrep", "PrepareStandUnlocker", "PackageServicePrepareStand", (27, 0, 3.5), 42600, 7, ["prepStand", "prepUp", "padCounter4"])
# the east end: the last counter
pad("padCounter4", "CustomerStandUnlocker", "CustomerStand1", (26, 0, -15), 42650, 8, ["counter4", "money5"])

# --- level data -------------------------------------------------------------------------------
# The logo stands in the pier's north-west corner; the first-visit volume lies on the way from where the
# player arrives to the kitchen.
level.level_data("padChips1", trash_at=(-35, 0, -6), first_money_at=(0, 0, -13), logo_at=(-33, 0, 12), first_visit_at=(0, 0, -2))
level.tutorial([])

# --- rewarded offers ---------------------------------------------------------------------------
# Open floor clear of every pad, station and queue.
player_rewards.place(level.add, ref)
offers.place(level.add, ref, points=[(-10, 0, -3), (-14, 0, 0), (-8, 0, 2), (-20, 0, -3), (22, 0, -3), (14, 0, 1), (-16, 0, 4), (24, 0, -5)], workers_at=(6, 0, -6))

level.write(sys.argv[1])
