// Finding components on an object: the first in attach order that is of the class asked for, a
// class derived from it, or an interface it implements; and the lookups stay right as components
// leave, even for a component that looks at its siblings on its way out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

class Shape : public Component {
    RH_COMPONENT(Shape)
};

class Circle final : public Shape {
    RH_COMPONENT(Circle)
};

struct Named {
    virtual ~Named() = default;
};

class Square final : public Shape, public Named {
    RH_COMPONENT(Square)
public:
    ~Square() override { circleSeenLeaving = GetSceneObject().GetComponent<Circle>(); }
    static inline Circle* circleSeenLeaving = nullptr;
};

struct Found {
    Component* shape;
    Component* circle;
    Component* square;
    Named* named;
    std::vector<Shape*> shapes;
};

Found Lookup(const SceneObject& object) {
    Found found{object.GetComponent<Shape>(), object.GetComponent<Circle>(), object.GetComponent<Square>(),
                object.GetComponent<Named>(), {}};
    object.GetComponents(found.shapes);
    return found;
}

}  // namespace

TEST(ComponentLookup, FindsTheFirstOfAClassItsDerivedClassesOrAnInterfaceThenFollowsRemovals) {
    Runtime rt;
    SceneObject* object = nullptr;
    Square* square = nullptr;
    Shape* shape = nullptr;
    Circle* circle = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        object = s.CreateRoot("Object");
        square = object->AddComponent<Square>();
        shape = object->AddComponent<Shape>();
        circle = object->AddComponent<Circle>();
    });

    const Found before = Lookup(*object);
    EXPECT_EQ(before.shape, square) << "a derived class ahead of the exact one comes first";
    EXPECT_EQ(before.circle, circle);
    EXPECT_EQ(before.square, square);
    EXPECT_EQ(before.named, static_cast<Named*>(square));
    EXPECT_EQ(before.shapes, (std::vector<Shape*>{square, shape, circle}));

    rt.Destroy(*square);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Square::circleSeenLeaving, circle) << "its siblings are still found while it leaves";
    const Found after = Lookup(*object);
    EXPECT_EQ(after.shape, shape);
    EXPECT_EQ(after.circle, circle);
    EXPECT_EQ(after.square, nullptr);
    EXPECT_EQ(after.named, nullptr);
    EXPECT_EQ(after.shapes, (std::vector<Shape*>{shape, circle}));
}
