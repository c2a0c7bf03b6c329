#pragma once
// A scene that shows the presentation layer: sprites, text, particles, a button
// that reacts to the mouse and plays a sound, several cameras.
namespace examples {
void registerDemoScene();  // registers the scene "Demo"
}  // namespace examples
