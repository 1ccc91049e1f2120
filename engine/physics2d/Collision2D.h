#pragma once
// What OnCollisionEnter2D / OnCollisionExit2D hand to each side of a 2D contact between two solid colliders.

namespace engine {

class Collider2D;
class GameObject;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other side's collider
  Collider2D* otherCollider = nullptr;  // this side's own collider
  GameObject* gameObject = nullptr;     // the other side's object
};

}  // namespace engine
