#include "engine/LevelRecord.h"

LevelVO& levelRecord() {
    static LevelVO record;
    return record;
}
