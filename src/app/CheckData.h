// tater check-data: checks every scene file and data table, printing "file: /pointer: message".
#pragma once
#include <string>
#include <vector>

std::vector<std::string> CheckAllData();
int RunCheckData();
int RunListPrefabs();   // tater prefabs: every prefab with its parameters (* required)
