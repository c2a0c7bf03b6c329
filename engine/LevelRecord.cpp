#include "engine/LevelRecord.h"

#include "levels/VeskLevelParserXML.h"

LevelVO& levelRecord() { return VeskLevelParserXML::currentLevelVo; }
