#include "guiresources.h"

#include "iconcache.h"

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initLanguageResources()
{
    Q_INIT_RESOURCE(languages);
}

void GuiResources::init()
{
    IconCache::initResources();
    static const bool once = (initLanguageResources(), true);
    Q_UNUSED(once);
}
