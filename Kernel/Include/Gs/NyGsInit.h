// NyGsInit: registration of the graphics system's run-time classes (devices, views, models,
// modules) after the runtime has started, and their removal before it stops.
#ifndef NY_GS_INIT_H
#define NY_GS_INIT_H

// Registers the classes and takes a reference on the graphics-interface module; counted, so
// that only the first call does it.
void nyGsInitialize();
// Removes them at the matching last call.
void nyGsUninitialize();

#endif
