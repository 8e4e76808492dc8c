#pragma once

// How a slider's bar is drawn: at rest, under the pointer, held down.
enum class BarLook { Normal, Hover, Pressed };
