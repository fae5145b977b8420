# Writes the third franchise, "Lighthouse Diner": python3 tools/levels/lighthouse_diner.py data/scenes/3_LighthouseDiner.json
# A square hall under the lighthouse with two fronts: counters face the square to the north and the
# quay to the south, so customers queue on both sides; the fields, the chips creators and the sauce
# stands stand in columns along the west wall, and the drive-thru runs down the east side early in
# the chain. Two counters can take a cashier.
import sys

import offers
import player_rewards
from scene_kit import Level, ref

level = Level("LighthouseDiner", 3, tag="Lighthouse")
add = level.add

# The hall's own tiled floor shows; walls close it on every side, low on the quay (the camera's side)
# and on the east, where the drive-thru lane runs outside past the window.
level.managers(floor_at=(0, 0, 0), floor_size=(56, 0.1, 60), player_at=(-2, 0, -6),
               ground=[("sand", (0, -0.12, 0), (0.86, 0.78, 0.56), (90, 0.1, 90)),
                       ("road", (26, -0.01, 0), (0.32, 0.32, 0.35), (4, 0.1, 76))],
               walls=[(-2.3, 30.2, 52.2, 0.4, 2.2), (-28.2, 0, 0.4, 60.8, 2.2), (23.6, 0, 0.4, 60.8, 1.0), (-2.3, -30.2, 52.2, 0.4, 1.0)])
# the lighthouse in the north-west corner, drawn only
level.drawn("towerBase", (-31, 0, 31), (0.92, 0.92, 0.9), (5, 2, 5), mesh="cylinder")
level.drawn("tower", (-31, 2, 31), (0.85, 0.2, 0.2), (3.5, 10, 3.5), mesh="cylinder")
level.drawn("lamp", (-31, 12.5, 31), (1.0, 0.9, 0.5), (2.5, 1.5, 2.5), mesh="cylinder")

# --- the kitchen along the west wall ---------------------------------------------------------
# Four rows of field, chips creator and sauce stand. The first row stands from the start with the
# first counter, so the diner earns from an empty wallet: a player may arrive with nothing left.
for i, z in enumerate([5, -5, 13, -13]):
    level.field(f"field{i+1}", (-23, 0, z), active=(i == 0))
for i, z in enumerate([5, -5, 13, -13]):
    level.chips(f"chips{i+1}", (-15, 0, z), f"Chips{i+1}", active=(i == 0))
for i, z in enumerate([5, -5, 13, -13]):
    level.sauce(f"sauce{i+1}", (-7, 0, z), f"Sauce{i+1}", active=(i == 0))

# --- the two fronts --------------------------------------------------------------------------
# The south front's counters, nearest the dining room, send a share of their customers to the tables: (share, tip).
EAT_IN = (0.4, 4)
south, north = 180, 0
level.money_area("money1", (6, 0, -17), active=True)
level.counter("counter1", (2, 0, -14), "Counter1", "money1", 12, rot=south, active=True, eat_in=EAT_IN)
level.money_area("money2", (-2, 0, 17))
level.counter("counter2", (2, 0, 14), "Counter2", "money2", 14, rot=north)
level.money_area("money3", (14, 0, -17))
level.counter("counter3", (10, 0, -14), "Counter3", "money3", 18, kind="sauce", rot=south, eat_in=EAT_IN)
level.money_area("money4", (6, 0, 17))
level.counter("automat1", (10, 0, 14), "Automat1", "money4", 16, kind="automat", rot=north)
level.money_area("money5", (14, 0, 17))
level.counter("counter4", (18, 0, 14), "Counter4", "money5", 18, rot=north)

# the dining room in the south-west, paid at the first counter
for i, (x, z) in enumerate([(-12, -22), (-6, -22), (-12, -26)]):
    level.table(f"table{i+1}", (x, 0, z), "money1")

# --- the drive-thru down the east side -------------------------------------------------------
level.money_area("money6", (16, 0, 6))
cars = level.drive_thru(window_at=(22.5, 0, 0), window_rot=90, money="money6", prep_at=(12, 0, 2),
                        path=[(25, 0, -40), (25, 0, -20), (25, 0, 0), (25, 0, 20), (25, 0, 40)])

# --- workers and the offices -----------------------------------------------------------------
level.worker_pool(5, at=(0, 0, 0))
level.offices(hr_at=(-20, 0, 24), upgrade_at=(-20, 0, -24), prices=(360, 360, 360, 320, 320, 640), hire_key="HireWorkerLevel3")

# --- pads ------------------------------------------------------------------------------------
level.upgrader("chips1Up", "PatatoCreatorUpgrader", (-11.5, 0, 5), "chips1", 2600, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=2)
level.upgrader("chips2Up", "PatatoCreatorUpgrader", (-11.5, 0, -5), "chips2", 5200, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=2, isAdvertisementUnlocker=True)
level.upgrader("sauce1Up", "BucketMachineUpgrader", (-1, 0, 5), "sauce1", 2600, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=3, isAdvertisementUnlocker=True)
level.upgrader("sauce2Up", "BucketMachineUpgrader", (-1, 0, -5), "sauce2", 5200, speedUpgradeAmount=0.25, stackAmountUpgradeAmount=3, isAdvertisementUnlocker=True)
level.upgrader("counter1Up", "CustomerStandUpgrader", (-2, 0, -18), "counter1", 3200, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
level.upgrader("counter2Up", "CustomerStandUpgrader", (-2, 0, 21), "counter2", 4800, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
level.upgrader("prepUp", "PrepareStandUpgrader", (12, 0, 6), "prepStand", 5200, isAdvertisementUnlocker=True)
level.upgrader("driveThruUp", "DriveTruUpgrader", (19, 0, 3), "driveThru", 6400, speedUpgradeAmount=0.3, isAdvertisementUnlocker=True)
level.counter_worker("counter1Worker", (-2, 0, -10), "counter1", "counter1Up", 500)
level.counter_worker("counter2Worker", (-2, 0, 10), "counter2", "counter2Up", 700, saved="CustomerStandWorker2")
level.drive_thru_worker("driveThruWorker", (19, 0, -3), 1200)

pad = level.pad
# The opening: more of the kitchen and the cashier, then the north front's counter. The wallet brought
# from the pier pays the first few pads, a different few in every run, and the first pad it leaves
# unpaid is earned with little running: the second chips machine, the cashier's pad and the north
# front's counter with its cashier each cost about 40 s of what stands before them. The dearer sauce
# stand, field and upgrade area then carry the opening past the fifth minute for a full wallet too.
pad("padField2", "Unlocker", "Plant2", (-23, 0, -2.2), 400, 4, ["field2", "padChips1", "padCounterWorker"], isGivingChest=True, ChestMoneyAmount=300)
pad("padChips1", "Unlocker", "PringlesCreator1", (-15, 0, -2.2), 1150, 4, ["chips2", "chips2Up", "padSauce1"])
pad("padCounterWorker", "Unlocker", "Plant1", (-5, 0, -10), 1300, 5, ["counter1Worker", "chips1Up", "sauce1Up", "padCounter2"])
pad("padSauce1", "Unlocker", "SauceStand", (-7, 0, -2.2), 3300, 4, ["sauce2", "sauce2Up", "padField3"])
# the north front opens with a counter of its own, which can take a cashier too
pad("padCounter2", "CustomerStandUnlocker", "CustomerStand2", (2, 0, 9), 800, 5, ["counter2", "money2", "counter2Worker", "counter2Up", "padUpgradeArea"])
pad("padUpgradeArea", "PlayerUpgrade", "PlayerUpgrade", (-20, 0, -20), 1650, 5, ["upgradeArea", "padHR"])
pad("padField3", "Unlocker", "Plant3", (-23, 0, 10.2), 3600, 5, ["field3", "padChips2"], isGivingChest=True, ChestMoneyAmount=600)
pad("padHR", "HRandUpgrade", "HR", (-20, 0, 20), 3900, 5, ["hrArea", "padDriveThru"])
pad("padChips2", "Unlocker", "PringlesCreator2", (-15, 0, 10.2), 3700, 5, ["chips3", "padSauce2"])
pad("padSauce2", "BucketMachineUnlocker", "PotatoCaseCreator1", (-7, 0, 10.2), 3800, 5, ["sauce3", "padField4"])
# the drive-thru comes early here: packages are this franchise's trade
pad("padDriveThru", "DriveTruUnlocker", "DriveThru", (19, 0, 0), 8400, 7, ["driveThru", "money6", "driveThruWorker"] + cars + ["padPrep"])
pad("padPrep", "PrepareStandUnlocker", "PackageServicePrepareStand", (12, 0, -2), 8500, 7, ["prepStand", "prepUp", "padCounter3"])
pad("padField4", "Unlocker", "Plant4", (-23, 0, -10.2), 30500, 5, ["field4", "padChips3"])
pad("padChips3", "Unlocker", "PringlesCreator3", (-15, 0, -15.8), 39100, 5, ["chips4", "padSauce3"], isGivingChest=True, ChestMoneyAmount=900)
pad("padSauce3", "Unlocker", "PotatoCaseCreator2", (-7, 0, -15.8), 46700, 5, ["sauce4"])
pad("padCounter3", "CustomerStandUnlocker", "CustomerStand3", (10, 0, -9), 14300, 6, ["counter3", "money3", "padAutomat1"])
pad("padAutomat1", "Unlocker", "Automat1", (10, 0, 9), 50200, 5, ["automat1", "money4", "padTables"])
pad("padTables", "TableUnlockerSecond", "Automat2", (-9, 0, -18), 55400, 5, ["table1", "table2", "table3", "padCounter4"])
pad("padCounter4", "CustomerStandUnlocker", "CustomerStand1", (18, 0, 9), 60300, 8, ["counter4", "money5"])

# --- level data ------------------------------------------------------------------------------
# The logo stands under the lighthouse, in the hall's north-west corner.
level.level_data("padField2", trash_at=(-16, 0, -24), first_money_at=(-2, 0, -16), logo_at=(-25, 0, 27))
level.tutorial([])

# --- rewarded offers ---------------------------------------------------------------------------
# Open floor clear of every pad, station and queue.
player_rewards.place(level.add, ref)
offers.place(level.add, ref, points=[(4, 0, -4), (4, 0, 4), (7, 0, 0), (16, 0, -8), (-3, 0, 0), (-11, 0, 0), (16, 0, -2), (7, 0, -6)], workers_at=(0, 0, -3))

level.write(sys.argv[1])
