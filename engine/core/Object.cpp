/*
 * Ties each object's lifetime to a registry slot, taken in every constructor and given back in the
 * destructor.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::Object(std::string name) : name_(std::move(name)), id_(ObjectRegistry::Register(this)) {}

// The destroying flag is not copied, so a copy starts unmarked.
Object::Object(const Object& other) : name_(other.name_), id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

void Object::Adopt(std::unique_ptr<Object> object) { Runtime::Current().AdoptMade(std::move(object)); }

}  // namespace engine
