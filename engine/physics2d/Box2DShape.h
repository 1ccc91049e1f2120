#pragma once
// Internal to the 2D physics module: a Shape2D as Box2D geometry. Boxes get no skin (radius 0) so that tests
// and contacts match the authored size exactly; every fixture is a sensor, so no solver ever needs the skin.

#include <box2d/box2d.h>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class Box2DShape {
 public:
  explicit Box2DShape(const Shape2D& aShape) : kind_(aShape.kind) {
    if (kind_ == Shape2D::Kind::Box) {
      polygon_.SetAsBox(aShape.halfExtents.x, aShape.halfExtents.y, b2Vec2(aShape.center.x, aShape.center.y), 0.0f);
      polygon_.m_radius = 0.0f;
    } else {
      circle_.m_p.Set(aShape.center.x, aShape.center.y);
      circle_.m_radius = aShape.radius;
    }
  }
  const b2Shape& Get() const {
    return kind_ == Shape2D::Kind::Box ? static_cast<const b2Shape&>(polygon_) : static_cast<const b2Shape&>(circle_);
  }

 private:
  Shape2D::Kind kind_;
  b2PolygonShape polygon_;
  b2CircleShape circle_;
};

inline b2Transform BodyTransform(const Shape2D& aShape) {
  return b2Transform(b2Vec2(aShape.position.x, aShape.position.y), b2Rot(aShape.angle));
}

}  // namespace engine
