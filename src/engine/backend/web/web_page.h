#pragma once
// What the web backend's parts ask of the page itself.
namespace bb::platform::web {

/// Resumes the sound, which browsers keep suspended until a gesture; call inside a touch or click.
void unlockAudio();
/// Asks for the whole page in full screen where the browser allows it; call inside a gesture.
void requestFullscreen();
/// Shows the last frames' average time and rate in the page's counter.
void showFrameTime(double milliseconds, double framesPerSecond);
/// True when running in a browser page rather than under node.
bool inBrowser();

} // namespace bb::platform::web
