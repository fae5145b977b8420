# The rewarded offers of a franchise, shared by the franchise generators:
#     import offers
#     offers.place(add, ref, points=[(0, 0, 1), ...], workers_at=(0, 0, -3))
# `add(id, prefab, pos=..., params=..., active=...)` and `ref(id)` are the generator's own helpers.

# monetizationObjects as the MonetizationManager prefab builds them.
GLOVE, WORKERS_3X, SUPER_WORKER, RICH_MAN, CHEST, PERMANENT_WORKER = range(6)

DEFAULT_ORDER = [GLOVE, WORKERS_3X, PERMANENT_WORKER, SUPER_WORKER, RICH_MAN, GLOVE, PERMANENT_WORKER, WORKERS_3X, SUPER_WORKER]
DEFAULT_GIFTS = [{"ticketAmount": 1, "timeToShow": 120}, {"ticketAmount": 2, "timeToShow": 300}, {"ticketAmount": 3, "timeToShow": 600}]

def place(add, ref, points, workers_at, order=DEFAULT_ORDER, gifts=DEFAULT_GIFTS, seconds_between=40):
    # More points than offers can be out at once (one every seconds_between, each 25 s, chests besides).
    assert len(points) >= 6, "offers need at least six floor points"
    point_ids = []
    for i, p in enumerate(points):
        point_ids.append(f"offerPoint{i+1}")
        add(point_ids[-1], pos=p)
    x, y, z = workers_at
    reward_workers = []
    for i in range(3):
        reward_workers.append(f"rewardWorker{i+1}")
        add(reward_workers[-1], "workers.Worker", pos=(x - 1 + i, y, z), active=False)
    add("permanentWorker", "workers.Worker", pos=(x, y, z - 1), active=False)
    add("superWorker", "workers.Worker", pos=(x + 1, y, z - 1), active=False, params={"isSuperWorker": True})
    add("richManReward", "monetization.RichMan", pos=(x, y, z), active=False)
    add("monetizationManager", "MonetizationManager", params={
        "timeToShowReward": seconds_between, "RewardIndexes": order, "ticketPoints": gifts,
        "emptyPoints": [ref(p) for p in point_ids], "rewardWorkers": [ref(w) for w in reward_workers],
        "permamentWorker": ref("permanentWorker"), "superWorker": ref("superWorker"), "richManReward": ref("richManReward")})
