# Writes the loading scene: python3 tools/levels/loading.py data/scenes/0_Loading.json
# It starts the services, holds what lives across scene loads (the ad manager, the session, the
# franchises' idle-revenue timers) and shows the chain map at the player's place while the franchise
# played last loads.
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import franchise_map

objects = [
    {"id": "maxManager", "prefab": "MaxManager"},
    {"id": "sessionCalculator", "prefab": "SessionCalculator"},
]
objects += franchise_map.timer_objects(franchise_map.FRANCHISES)
objects += franchise_map.chain_map_objects(franchise_map.FRANCHISES)
objects += [
    {"id": "initializer", "prefab": "Initializer"},
    {"id": "sceneLoader", "prefab": "SceneLoader", "params": {"clip": "intro", "clipLength": 1.5}},
]

scene = {"name": "Loading", "buildIndex": 0, "objects": objects}
with open(sys.argv[1], "w") as out:
    json.dump(scene, out, indent=1)
print("objects", len(objects))
