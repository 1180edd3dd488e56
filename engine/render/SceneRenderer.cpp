/*
 * Turns the loaded scenes into one RenderFrame and hands it to the Renderer. Render() calls
 * Gather(), which resets the frame, reads the camera, walks the object trees, then settles the
 * environment and adds particles and trails. Walk() sends each enabled component by class to
 * AddMesh(), AddText() or AddImage(), which append to the shared frame in walk order. The camera
 * has to be read before the walk, because `drawWorld` decides what the walk adds. Ribbon meshes
 * outlive a frame and are rebuilt only when their inputs change.
 */
#include "engine/render/SceneRenderer.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Trail.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/path/Path.h"
#include "engine/render/Primitives.h"
#include "engine/ui/ReferenceCanvas.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

namespace Engine {
namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

PrimitiveType ToPrimitive(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube:
            return PrimitiveType::Cube;
        case MeshKind::Sphere:
            return PrimitiveType::Sphere;
        case MeshKind::Cylinder:
            return PrimitiveType::Cylinder;
        case MeshKind::Capsule:
            return PrimitiveType::Capsule;
        case MeshKind::Cone:
            return PrimitiveType::Cone;
        case MeshKind::Plane:
        case MeshKind::Ribbon:  // drawn from its Path, never asked for here
            break;
    }
    return PrimitiveType::Plane;
}

// A world label's `_fontSize` in world units: a size-100 label stands one unit tall.
constexpr float kWorldUnitsPerFontPoint = 0.01f;

// Leaves the fog colour alone; Gather() sets it afterwards from the horizon, whichever way the
// environment was made.
Environment ToEnvironment(const SceneEnvironment& scene) {
    Environment environment;
    environment.skyZenith = Rgb(scene.GetSkyZenith());
    environment.skyHorizon = Rgb(scene.GetSkyHorizon());
    environment.skyGround = Rgb(scene.GetSkyGround());
    environment.ambientSky = Rgb(scene.GetAmbientSky());
    environment.ambientGround = Rgb(scene.GetAmbientGround());
    environment.fog = scene.HasFog();
    environment.fogStart = scene.GetFogStart();
    environment.fogEnd = scene.GetFogEnd();
    environment.light.direction = scene.GetLightDirection();
    environment.light.color = Rgb(scene.GetLightColor());
    environment.light.intensity = scene.GetLightIntensity();
    environment.light.shadowStrength = scene.GetShadowStrength();
    return environment;
}

// Breaks `text` at spaces so that no line is wider than `width` at `size`; a word wider than
// that on its own keeps a line to itself. Existing line breaks stay.
void WrapText(std::string_view text, float width, float size, const Font& font, std::string& out) {
    // Greedy: a word is appended to the current line, measured there, and taken off again if the
    // line is too wide. With room for two words, "aa bb cc" grows to full length, loses 3
    // characters (" cc"), gains a line break, and "cc" starts the next line at index 6.
    out.clear();
    std::size_t lineStart = 0;
    std::size_t at = 0;
    // `at` can equal text.size() after a trailing separator; substr() accepts that position and
    // gives an empty word, and the next step ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        // Neighbouring spaces give empty words, so a run of spaces comes out as one and leading
        // spaces vanish.
        if (!word.empty()) {
            if (out.size() > lineStart) {
                out.push_back(' ');
                out.append(word);
                // Only the part from `lineStart` is measured, since earlier lines are finished.
                // The view is made after the append, which may have moved the string's storage.
                if (font.Measure(std::string_view(out).substr(lineStart), size).x > width) {
                    out.resize(out.size() - word.size() - 1);
                    out.push_back('\n');
                    lineStart = out.size();
                    out.append(word);
                }
            } else {
                out.append(word);
            }
        }
        if (end < text.size() && text[end] == '\n') {
            out.push_back('\n');
            // Moving `lineStart` to the end makes the next word count as the first of its line, so
            // it gets no space before it.
            lineStart = out.size();
        }
        at = end + 1;
    }
}

// The mesh drawn for one Path, kept while the path lives. Edits mark it stale through the path's
// event, a subscription that ends with the ribbon; moves of the path's object are caught by
// comparing its world matrix.
struct RibbonMesh final : Object {
    // The name is static because a reference to it is returned.
    const std::string& GetName() const override {
        static const std::string name = "RibbonMesh";
        return name;
    }

    Ref<Path> path;
    Ref<const MeshRenderer> drawnBy;  // a path may carry several strips: the ballast, the sleepers, the rails
    // `mesh` may be used only while this is true; a path that becomes too short clears it, but the
    // entry stays.
    bool hasMesh = false;
    MeshId mesh;
    // Starts true so that the first request builds the mesh even if the world matrix equals the
    // initial `builtFor`.
    bool stale = true;
    glm::mat4 builtFor{1.0f};
    RibbonShape shape;

    void MarkStale() { stale = true; }
};

// An object's place in the screen layout, worked out only when something on it or below it is
// drawn on the screen: world objects, most of a scene, need none.
class LazyUiNode {
public:
    // The root is given its node at once, which is where the recursion in Get() ends.
    explicit LazyUiNode(const UiNode& root) : _node(root) {}
    // Keeps only pointers, so the parent node and the object must outlive this one. Walk() meets
    // this by holding each node on its stack while it visits the children.
    LazyUiNode(const LazyUiNode& parent, const SceneObject& object) : _parent(&parent), _object(&object) {}
    const UiNode& Get() const {
        // Climbs to the nearest ancestor already worked out and stores every node on the way back.
        // For an object three levels below the root the first call works out three nodes; a
        // sibling asking later adds only its own.
        if (!_node) _node = _parent->Get().Child(*_object);
        return *_node;
    }

private:
    const LazyUiNode* _parent = nullptr;
    const SceneObject* _object = nullptr;
    mutable std::optional<UiNode> _node;
};

}  // namespace

struct SceneRenderer::State {
    State(const RendererSettings& settings, std::ostream& diagnostics)
        : diagnostics(diagnostics), renderer(settings, diagnostics) {}

    void Gather(const Runtime& runtime, glm::ivec2 size);
    void Walk(const SceneObject& object, const LazyUiNode& parent);
    void AddMesh(const MeshRenderer& meshRenderer);
    void AddText(const TextLabel& label, const LazyUiNode& node);
    void AddImage(const Image& image, const UiNode& node, float tint);
    /// The ribbon of `path`, built or rebuilt as needed; nullptr when the path is too short to draw.
    const RibbonMesh* RibbonFor(Path& path, const MeshRenderer& drawnBy);
    void RebuildRibbon(RibbonMesh& ribbon, const Path& path);
    /// Frees the meshes of paths, or of renderers, that no longer exist.
    void ForgetDeadRibbons();
    /// Writes `problem` about `component` once, however many frames it lasts.
    void ReportOnce(const Component& component, std::string_view problem);

    std::ostream& diagnostics;
    Renderer renderer;
    RenderFrame frame;
    ReferenceCanvas canvas{{1.0f, 1.0f}};
    bool drawWorld = false;
    // Points into a scene, so it is good only within one Gather(), which clears it before the
    // walk.
    const SceneEnvironment* environment = nullptr;
    // Held by pointer so that a RibbonMesh keeps its address when the vector grows: the path's
    // event is subscribed with that address.
    std::vector<std::unique_ptr<RibbonMesh>> ribbons;
    // Handles rather than pointers, so comparing needs no live component.
    std::vector<ObjectHandle> reported;
    // Working space for WrapText(), overwritten by each label that wraps.
    std::string wrapped;
};

void SceneRenderer::State::Gather(const Runtime& runtime, glm::ivec2 size) {
    frame.Clear();
    // Must be set before the walk: the root node and every screen rectangle are derived from it.
    canvas = ReferenceCanvas(glm::vec2(size));
    environment = nullptr;

    SceneCamera camera;
    drawWorld = ReadMainCamera(camera);
    frame.camera = drawWorld ? camera.view : CameraView{};

    // Done before the walk, so that RibbonFor() does not search entries whose path or renderer is
    // already gone.
    ForgetDeadRibbons();
    // Nodes made in the walk point back to this one, so it has to live until ForEachRoot()
    // returns.
    const LazyUiNode root(UiNode::Root(canvas));
    runtime.ForEachRoot([&](SceneObject& object) { Walk(object, root); });

    if (environment) {
        frame.environment = ToEnvironment(*environment);
    } else {
        frame.environment = Environment{};
        if (drawWorld) {
            // Only zenith and horizon come from the camera; the other fields keep their defaults.
            frame.environment.skyZenith = camera.backgroundTop;
            frame.environment.skyHorizon = camera.backgroundBottom;
        }
    }
    // Far things fade into the horizon, so the ground's edge melts into the sky.
    frame.environment.fogColor = frame.environment.skyHorizon;

    if (!drawWorld) return;
    // Particles and trails come from their classes' own active lists, which is why Walk() has no
    // case for them.
    for (const ParticleSystem* system : ParticleSystem::GetActive())
        for (const ParticleSystem::Particle& particle : system->GetParticles())
            frame.AddParticle({particle.position, particle.size, Rgba(particle.color)});
    for (const Trail* trail : Trail::GetActive())
        frame.AddTrail(trail->GetPoints(), trail->GetWidth(), Rgba(trail->GetColor()));
}

void SceneRenderer::State::Walk(const SceneObject& object, const LazyUiNode& parent) {
    // The object's own flag is enough, because an inactive ancestor has already stopped the walk
    // above it.
    if (!object.IsActiveSelf()) return;
    const LazyUiNode node(parent, object);
    const auto& components = object.GetAllComponents();
    // Runs parallel to `components`: entry i is the class of component i. The ids are compared for
    // equality, which is what makes the static casts below valid.
    const auto& classes = object.GetComponentClasses();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        const ClassId type = classes[i];
        if (type == MeshRenderer::StaticClassId()) {
            if (drawWorld) AddMesh(static_cast<const MeshRenderer&>(component));
        } else if (type == TextLabel::StaticClassId()) {
            AddText(static_cast<const TextLabel&>(component), node);
        } else if (type == SceneEnvironment::StaticClassId()) {
            // The first one met in walk order wins; later ones are ignored.
            if (!environment) environment = static_cast<const SceneEnvironment*>(&component);
        } else if (type == Image::StaticClassId()) {
            const Button* button = object.GetComponent<Button>();
            const float tint = button && button->IsActiveAndEnabled() ? button->GetTint() : 1.0f;
            // An Image always needs its rectangle, so the node is resolved here, whereas AddText()
            // gets the lazy node because world labels do without it.
            AddImage(static_cast<const Image&>(component), node.Get(), tint);
        }
    }
    // Children come after the object's own components, so their screen elements follow the
    // parent's in the frame.
    for (const auto& child : object.GetChildren()) Walk(*child, node);
}

void SceneRenderer::State::AddMesh(const MeshRenderer& meshRenderer) {
    DrawItem item;
    if (meshRenderer.GetMesh() == MeshKind::Ribbon) {
        Path* path = meshRenderer.GetComponent<Path>();
        if (!path) {
            ReportOnce(meshRenderer, "draws a Ribbon but its object has no Path");
            return;
        }
        const RibbonMesh* ribbon = RibbonFor(*path, meshRenderer);
        // No ribbon to draw is not reported here; a path with fewer than two points is simply
        // skipped.
        if (!ribbon) return;
        item.mesh = ribbon->mesh;  // built from the world-space vertex path: no model transform
    } else {
        item.mesh = PrimitiveMesh(ToPrimitive(meshRenderer.GetMesh()));
        item.model = meshRenderer.GetTransform().LocalToWorld();
    }
    item.color = Rgba(meshRenderer.ResolveColor(0));
    // Without a material the item keeps the resolved colour and its default lighting. With an
    // emission of 1 a channel of 0.4 becomes 0.4 * (1 + 1) = 0.8, and alpha is unchanged.
    if (const Material* material = meshRenderer.GetSharedMaterial(0)) {
        // Emission is light the surface gives off: the colour is raised by it, so an emissive
        // object stays the brightest thing around, even on its shaded side.
        item.color = glm::vec4(glm::vec3(item.color) * (1.0f + material->GetEmission()), item.color.a);
        item.unlit = material->IsUnlit();
    }
    item.castsShadow = meshRenderer.CastsShadows();
    frame.AddItem(item);
}

void SceneRenderer::State::AddText(const TextLabel& label, const LazyUiNode& lazyNode) {
    const std::string_view text = label.GetText();
    if (text.empty()) return;
    const glm::vec4 color = Rgba(label.GetColor());
    if (label.IsWorldSpace()) {
        if (!drawWorld) return;
        const Transform& transform = label.GetTransform();
        // A label of size 200 on an object with a vertical scale of 0.5 stands 200 * 0.01 * 0.5 =
        // 1 unit tall.
        const float height = label.GetFontSize() * kWorldUnitsPerFontPoint * transform.GetLossyScale().y;
        frame.AddLabel(text, transform.GetPosition(), height, color);
        return;
    }
    // Tested before the node is resolved, so an invisible label costs no layout work.
    if (color.a <= 0.0f) return;
    const UiNode& node = lazyNode.Get();
    const ScreenRect rect = canvas.ToScreen(node.CanvasRect());
    // Size 40 at node scale 1 and canvas scale 1.5 gives 60 pixels.
    float pixelSize = label.GetFontSize() * node.scale.y * canvas.GetScale();
    if (pixelSize < 1.0f) return;
    const Font& font = renderer.GetFont();
    std::string_view shown = text;
    // Measured once to choose between wrapping, shrinking and leaving the text as it is. A
    // rectangle without width does not shrink its label, as the factor would be zero.
    const float width = font.Measure(text, pixelSize).x;
    if (label.Wraps() && width > rect.size.x) {
        WrapText(text, rect.size.x, pixelSize, font, wrapped);
        shown = wrapped;
    } else if (!label.Wraps() && rect.size.x > 0.0f && width > rect.size.x) {
        // One line that is wider than its rectangle (a long price, a high level) shrinks to fit
        // rather than spill over the icon or the card beside it.
        pixelSize *= rect.size.x / width;
        if (pixelSize < 1.0f) return;
    }
    // One fraction serves as both the point in the rectangle and the pivot passed with the text.
    // For a rectangle from 100 to 300 the anchor is at 100, 200 or 300 for left, centred or right.
    float across = 0.5f;
    if (label.GetAlignment() == TextAlignment::Left) across = 0.0f;
    if (label.GetAlignment() == TextAlignment::Right) across = 1.0f;
    const glm::vec2 anchor = rect.min + rect.size * glm::vec2(across, 0.5f);
    frame.AddScreenText(shown, anchor, pixelSize, color, {across, 0.5f});
}

void SceneRenderer::State::AddImage(const Image& image, const UiNode& node, float tint) {
    glm::vec4 color = Rgba(image.GetColor());
    // The tint changes the colour only, so a dimmed button does not turn more transparent.
    color = glm::vec4(glm::vec3(color) * tint, color.a);
    const ScreenRect rect = canvas.ToScreen(node.CanvasRect());
    // The vertical scale serves for both axes, so corners and outlines stay even when the node is
    // scaled unequally.
    const float pixelsPerUnit = canvas.GetScale() * node.scale.y;
    const float radius = image.GetCornerRadius() * pixelsPerUnit;
    const float outline = image.GetOutlineWidth() * pixelsPerUnit;
    if (outline > 0.0f) {
        // The outline is a larger shape beneath the picture, with its corners grown to match.
        glm::vec4 outlineColor = Rgba(image.GetOutlineColor());
        // Multiplied by the picture's alpha so that the outline fades along with it.
        outlineColor.a *= image.GetColor().a;
        if (outlineColor.a > 0.0f) {
            const float fill = image.GetFillAmount();
            // The width is already cut to the filled part, so the rectangle is passed on as
            // completely filled. A 200 x 50 picture at fill 0.5 with an outline of 4 gets 108 x
            // 58.
            const glm::vec2 size(rect.size.x * fill + 2 * outline, rect.size.y + 2 * outline);
            // At zero fill the size would still be two outlines wide, so the test prevents a stray
            // strip.
            if (fill > 0.0f) frame.AddScreenRect(rect.min - outline, size, outlineColor, 1.0f, radius + outline);
        }
    }
    if (color.a <= 0.0f) return;
    frame.AddScreenRect(rect.min, rect.size, color, image.GetFillAmount(), radius);
}

const RibbonMesh* SceneRenderer::State::RibbonFor(Path& path, const MeshRenderer& drawnBy) {
    RibbonMesh* ribbon = nullptr;
    for (const auto& candidate : ribbons)
        if (candidate->path.Get() == &path && candidate->drawnBy.Get() == &drawnBy) ribbon = candidate.get();
    if (!ribbon) {
        ribbon = ribbons.emplace_back(std::make_unique<RibbonMesh>()).get();
        ribbon->path = &path;
        ribbon->drawnBy = &drawnBy;
        // Subscribed only when the entry is made, so later frames do not add the same handler
        // again.
        path.OnPathChanged.Subscribe(ribbon, &RibbonMesh::MarkStale);
    }
    // Compared by value each frame, so a changed width or dash needs no event to cause a rebuild.
    const RibbonShape shape{drawnBy.GetRibbonWidth(), drawnBy.GetRibbonOffset(), drawnBy.GetRibbonLift(),
                            drawnBy.GetRibbonDash(), drawnBy.GetRibbonGap()};
    const glm::mat4 world = path.GetTransform().LocalToWorld();
    if (ribbon->stale || ribbon->shape != shape || ribbon->builtFor != world) {
        // The new state is recorded before building, so a path that cannot be drawn is not tried
        // again every frame, only after another change.
        ribbon->stale = false;
        ribbon->shape = shape;
        ribbon->builtFor = world;
        RebuildRibbon(*ribbon, path);
    }
    return ribbon->hasMesh ? ribbon : nullptr;
}

void SceneRenderer::State::RebuildRibbon(RibbonMesh& ribbon, const Path& path) {
    const VertexPath& vertices = path.GetVertexPath();
    std::span<const glm::vec3> points = vertices.GetPoints();
    std::span<const glm::vec3> normals = vertices.GetNormals();
    // A closed vertex path repeats its first vertex at the end; the ribbon joins the ends itself.
    if (vertices.IsClosed() && points.size() > 2) {
        // A closed square arrives as 5 points, the last equal to the first, and goes on as 4. The
        // normals are cut alike to stay paired with the points.
        points = points.first(points.size() - 1);
        normals = normals.first(normals.size() - 1);
    }
    try {
        if (points.size() < 2) {
            // The flag is cleared along with the mesh, so a path that grows again creates a new
            // mesh instead of updating a freed id.
            if (ribbon.hasMesh) renderer.DestroyMesh(ribbon.mesh);
            ribbon.hasMesh = false;
            return;
        }
        const MeshData mesh = MakeRibbon(points, normals, ribbon.shape, vertices.IsClosed());
        if (ribbon.hasMesh) {
            renderer.UpdateMesh(ribbon.mesh, mesh);
        } else {
            ribbon.mesh = renderer.CreateMesh(mesh);
            ribbon.hasMesh = true;
        }
    } catch (const std::invalid_argument& error) {
        // `hasMesh` stays as it was, so a path whose first build fails is not drawn.
        ReportOnce(path, std::string("cannot be drawn as a ribbon: ") + error.what());
    }
}

void SceneRenderer::State::ForgetDeadRibbons() {
    std::erase_if(ribbons, [&](const std::unique_ptr<RibbonMesh>& ribbon) {
        if (ribbon->path.IsAlive() && ribbon->drawnBy.IsAlive()) return false;
        // RibbonMesh does not free its GPU mesh itself, so this must happen before the entry is
        // erased.
        if (ribbon->hasMesh) renderer.DestroyMesh(ribbon->mesh);
        return true;
    });
}

void SceneRenderer::State::ReportOnce(const Component& component, std::string_view problem) {
    for (const ObjectHandle& handle : reported)
        if (handle == component.GetHandle()) return;
    // Entries are never removed, so a component stays silent for the life of this renderer once it
    // has been reported.
    reported.push_back(component.GetHandle());
    diagnostics << "renderer: " << component.GetSceneObject().GetPath() << ':' << component.GetClassName()
                << ' ' << problem << '\n';
}

SceneRenderer::SceneRenderer(const RendererSettings& settings, std::ostream& diagnostics)
    : _state(std::make_unique<State>(settings, diagnostics)) {}
SceneRenderer::SceneRenderer(std::ostream& diagnostics) : SceneRenderer(RendererSettings{}, diagnostics) {}
SceneRenderer::SceneRenderer() : SceneRenderer(std::cerr) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(const Runtime& runtime, glm::ivec2 size) {
    // Both calls get the same size, so the layout matches the pixels drawn.
    _state->Gather(runtime, size);
    _state->renderer.Render(_state->frame, size);
}

const FrameStats& SceneRenderer::GetFrameStats() const { return _state->renderer.GetFrameStats(); }
void SceneRenderer::ReadPixels(RgbaImage& image) const { _state->renderer.ReadPixels(image); }
void SceneRenderer::SaveScreenshot(const std::string& path) const { _state->renderer.SaveScreenshot(path); }
// The reference is to a member of State and ends with this SceneRenderer.
Renderer& SceneRenderer::GetRenderer() { return _state->renderer; }

}  // namespace Engine
