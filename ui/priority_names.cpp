#include "priority_names.h"

QString PriorityLevelName(int rank, bool twoModules) {
    if (rank == 0) return QStringLiteral("Level 1 (Highest)");
    if (rank == 11 && !twoModules) return QStringLiteral("Level 12 (Lowest)");
    if (rank == 23) return QStringLiteral("Level 24 (Lowest)");
    if (rank >= 1 && rank <= 22) return QStringLiteral("Level %1").arg(rank + 1);
    return QStringLiteral("ERROR");
}
