#ifndef GUIRESOURCES_H
#define GUIRESOURCES_H

// The screens' compiled-in resources live in static libraries, so they are
// registered by hand: the pictures under ":/res" and the catalogues under
// ":/languages". Safe to call again.
namespace GuiResources {
void init();
}

#endif // GUIRESOURCES_H
