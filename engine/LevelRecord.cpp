/*
 * Returns the parser's own current record by reference, so writes change it.
 */
#include "engine/LevelRecord.h"

#include "levels/LevelVO.h"
#include "levels/VeskLevelParserXML.h"

LevelVO& levelRecord() { return VeskLevelParserXML::currentLevelVo; }
