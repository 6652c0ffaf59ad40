#include "engine/core/Ref.h"
#include "engine/core/RefCounted.h"

#include <type_traits>

namespace {

using engine::Ref;

struct Shell : engine::RefCounted {};
struct Pearl : Shell {};

// The handle a factory returns is the only owner of a fresh object: a raw pointer taken from it
// would dangle at the end of the statement, so that conversion must not compile.
static_assert(!std::is_convertible_v<Ref<Shell>, Shell*>, "a temporary handle gives no raw pointer");
static_assert(!std::is_convertible_v<Ref<Pearl>&&, Shell*>, "a moved handle gives no raw pointer");
static_assert(!std::is_convertible_v<const Ref<Shell>&&, Shell*>);
// A named handle keeps its object alive, so lending it out as a pointer stays allowed.
static_assert(std::is_convertible_v<Ref<Shell>&, Shell*>);
static_assert(std::is_convertible_v<const Ref<Pearl>&, Shell*>);
// Upcasts between handles are implicit; downcasts are written with refCast.
static_assert(std::is_convertible_v<Ref<Pearl>, Ref<Shell>>);
static_assert(!std::is_convertible_v<Ref<Shell>, Ref<Pearl>>);

} // namespace
