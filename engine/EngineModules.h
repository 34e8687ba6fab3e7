#pragma once

namespace engine {

// The top of the engine: the one file that knows every module, so that the registries in
// engine/reflect stay below the modules that register with them.

// Registers the engine's own components (the transform is built in and not listed). The app
// and tests call it once before loading scenes; calling it again is harmless.
void RegisterEngineComponents();
// The data-only UI, render, audio and animation components (called by RegisterEngineComponents).
void RegisterEngineDataComponents();

}  // namespace engine
