/*
 * Declares components whose VisitFields hands each listed field to whatever visitor is passed, so
 * a single declaration serves every visitor. RangeProbe and AssetProbe attach limits or asset
 * kinds to their fields, while DataProbe mixes plain values, references and lists, with Wave as
 * the record inside one of those lists.
 */
#pragma once
// Small components whose fields cover every kind of value a scene file can hold.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace DataTest {

enum class Size { Small, Medium, Large };
// Ties each name to the enumerator's number, so a new or reordered enumerator must be changed here
// as well.
RH_ENUM_NAMES(Size, {"Small", 0}, {"Medium", 1}, {"Large", 2})

class DataMarker final : public Engine::Component {
    RH_COMPONENT(DataMarker)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _id, Engine::FieldRange::Any()); }
    int _id = 0;
};

class DataOther final : public Engine::Component {
    RH_COMPONENT(DataOther)
};

// Not a component: it has its own non-virtual VisitFields so that it can be an element of
// DataProbe's `_waves`.
struct Wave {
    int count = 1;
    float delay = 0;
    Size size = Size::Small;
    Engine::Ref<Engine::SceneObject> spawnPoint;
    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, count, 0);
        RH_FIELD(v, delay, 0);
        RH_FIELD(v, size);
        RH_FIELD(v, spawnPoint);
    }
};

/// Number fields that declare the values they accept.
class RangeProbe final : public Engine::Component {
    RH_COMPONENT(RangeProbe)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        // One number after the field is its lowest accepted value; two, as for `_share`, are the
        // lowest and the highest.
        RH_FIELD(v, _size, 1);
        RH_FIELD(v, _time, 0);
        RH_FIELD(v, _share, 0, 1);
        RH_FIELD(v, _free, Engine::FieldRange::Any());
        RH_FIELD(v, _extent, 0);
    }
    int _size = 1;
    float _time = 0;
    float _share = 0.5f;
    float _free = 0;
    Engine::Vector3 _extent{1, 1, 1};
};

/// Text fields that name sounds, a music loop, an animation clip file and a controller file.
class AssetProbe final : public Engine::Component {
    RH_COMPONENT(AssetProbe)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _sound, Engine::FieldRange::SoundName());
        // The list is declared with the same sound-name rule as the single field above.
        RH_FIELD(v, _sounds, Engine::FieldRange::SoundName());
        RH_FIELD(v, _music, Engine::FieldRange::MusicName());
        RH_FIELD(v, _clip, Engine::FieldRange::ClipFile());
        RH_FIELD(v, _controller, Engine::FieldRange::ControllerFile());
    }
    std::string _sound = "click";
    std::vector<std::string> _sounds{"click", "shot"};
    std::string _music = "loop";
    std::string _clip;
    std::string _controller;
};

/// One field of every kind, public so that tests read them directly.
class DataProbe final : public Engine::Component {
    RH_COMPONENT(DataProbe)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _flag);
        RH_FIELD(v, _count, Engine::FieldRange::Any());
        RH_FIELD(v, _speed, Engine::FieldRange::Any());
        RH_FIELD(v, _label);
        RH_FIELD(v, _offset2);
        RH_FIELD(v, _offset);
        RH_FIELD(v, _plane);
        RH_FIELD(v, _turn);
        RH_FIELD(v, _tint);
        RH_FIELD(v, _size);
        RH_FIELD(v, _target);
        RH_FIELD(v, _pivot);
        RH_FIELD(v, _marker);
        RH_FIELD(v, _template);
        RH_FIELD(v, _waves);
        RH_FIELD(v, _weights, Engine::FieldRange::Any());
    }

    bool _flag = false;
    // Being nonzero, this default tells a field that was never written from one that was written
    // as zero.
    int _count = 7;
    float _speed = 1.5f;
    std::string _label = "default";
    Engine::Vector2 _offset2{0, 0};
    Engine::Vector3 _offset{0, 0, 0};
    Engine::Vector4 _plane{0, 0, 0, 0};
    Engine::Quaternion _turn{1, 0, 0, 0};
    Engine::Color _tint;
    Size _size = Size::Small;
    Engine::Ref<Engine::SceneObject> _target;
    Engine::Ref<Engine::Transform> _pivot;
    Engine::Ref<DataMarker> _marker;
    Engine::Ref<Engine::SceneObject> _template;
    std::vector<Wave> _waves;
    std::vector<float> _weights;
    // Left out of VisitFields, so no visitor can set it; it turns true only through Awake and so
    // shows whether the component has woken.
    bool woke = false;

protected:
    void Awake() override { woke = true; }
};

}  // namespace DataTest
