#pragma once

#include <QString>

// The text of priority rank `rank` (0 the highest) with one or two switch modules.
QString PriorityLevelName(int rank, bool twoModules);
