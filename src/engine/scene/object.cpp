/*
 * Numbers objects upwards from 1 and clears their token on destruction.
 */
#include "engine/scene/object.h"

namespace bb {

namespace {
uint64_t nextId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextId++) {}

Object::~Object() { life_->alive = false; }

} // namespace bb
