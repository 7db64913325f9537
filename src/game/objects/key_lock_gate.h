#pragma once
// The key, the lock it opens and the gate the lock swings open.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

// In their own namespace because the engine's input already names its key codes `bb::Key`.
namespace bb::puzzle {

class Gate : public Behaviour {
public:
    bool locked = true;
};

class Key : public Behaviour {
public:
    bool collected = false;
    bool used = false;
};

class Lock : public Behaviour {
public:
    Ref<Gate> gate;
    Ref<Key> key;
    bool unlocked = false;
};

} // namespace bb::puzzle
