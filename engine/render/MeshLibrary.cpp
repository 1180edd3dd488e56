/*
 * Keeps each mesh as a vertex array with one vertex buffer and one index buffer, found through a
 * slot map. Create() and Update() validate the data first, then share Upload(), which fills the
 * buffers and recomputes the index count and bounding sphere. The vertex array holds the
 * per-vertex layout for good, while the per-instance pointers are set anew by BindInstances()
 * before a draw. Upload() relies on the caller having bound the entry's vertex array.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/render/InstanceBatches.h"

namespace Engine {
namespace {

// One vertex as it lies in the vertex buffer, position and normal interleaved. Upload() writes
// this layout and Create() describes it to GL, so the two must change together.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Attribute locations of the mesh shaders (Shaders.cpp).
constexpr GLuint PositionLocation = 0, NormalLocation = 1, ModelLocation = 2, ColorLocation = 6,
                 UnlitLocation = 7;

void CheckMesh(const MeshData& mesh) {
    if (std::string problem = mesh.Validate(); !problem.empty()) throw std::invalid_argument(problem);
}

}  // namespace

MeshLibrary::MeshLibrary() {
    for (int type = 0; type < PrimitiveTypeCount; ++type) {
        const MeshId id = Create(MakePrimitive(PrimitiveType(type)));
        // PrimitiveMesh() gives these ids without asking the library, so the insertion order must
        // produce exactly the same ones.
        if (id != PrimitiveMesh(PrimitiveType(type))) throw std::logic_error("primitive meshes out of order");
    }
}

MeshLibrary::~MeshLibrary() {
    _meshes.ForEach([this](MeshId, Entry& entry) { Release(entry); });
}

MeshId MeshLibrary::Create(const MeshData& mesh) {
    // Comes before any GL object is made, so a malformed mesh throws without leaking one.
    CheckMesh(mesh);
    Entry entry;
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glEnableVertexAttribArray(PositionLocation);
    // GL records the buffer bound to GL_ARRAY_BUFFER at this call, so vertexBuffer has to be bound
    // already.
    glVertexAttribPointer(PositionLocation, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(NormalLocation);
    glVertexAttribPointer(NormalLocation, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The model matrix takes four locations, 2 to 5, one per column; color is 6 and unlit 7.
    // Divisor 1 advances them once per instance instead of once per vertex.
    for (GLuint location = ModelLocation; location <= UnlitLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);  // recorded in the vertex array
    Upload(entry, mesh);
    glBindVertexArray(0);
    return _meshes.Insert(entry);
}

void MeshLibrary::Update(MeshId id, const MeshData& mesh) {
    if (!Has(id)) throw std::invalid_argument("there is no mesh " + std::to_string(id.index) + " to update");
    if (IsPrimitive(id))
        throw std::invalid_argument("mesh " + std::to_string(id.index) + " is a primitive and cannot change");
    // Checked before the upload, so a rejected mesh leaves the old triangles in place.
    CheckMesh(mesh);
    Entry& entry = *_meshes.Get(id);
    // The index buffer binding belongs to the vertex array, so this makes Upload() write to this
    // mesh's indices and not another's.
    glBindVertexArray(entry.vertexArray);
    Upload(entry, mesh);
    glBindVertexArray(0);
}

void MeshLibrary::Destroy(MeshId id) {
    if (!Has(id)) return;
    if (IsPrimitive(id))
        throw std::invalid_argument("mesh " + std::to_string(id.index) +
                                    " is a primitive and cannot be destroyed");
    // The GL names live in the entry, so they are freed before the entry is erased.
    Release(*_meshes.Get(id));
    _meshes.Erase(id);
}

void MeshLibrary::Upload(Entry& entry, const MeshData& mesh) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    MeshData smooth;
    const std::vector<glm::vec3>* normals = &mesh.normals;
    // The caller's mesh is const, so missing normals are computed in a local copy, which has to
    // live until the vertices are filled.
    if (mesh.normals.empty()) {
        smooth.positions = mesh.positions;
        smooth.indices = mesh.indices;
        smooth.RecalculateNormals();
        normals = &smooth.normals;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = {mesh.positions[i], (*normals)[i]};
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    entry.indexCount = int(mesh.indices.size());
    const Bounds bounds = mesh.ComputeBounds();
    entry.boundsCenter = bounds.Center();
    entry.boundsRadius = 0.0f;
    // The farthest vertex gives a sphere no larger than the box's half diagonal: for an octahedron
    // with corners at distance 1 the radius is 1, not 1.73.
    for (const glm::vec3& p : mesh.positions)
        entry.boundsRadius = std::max(entry.boundsRadius, glm::distance(p, entry.boundsCenter));
}

void MeshLibrary::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
}

// Leaves the mesh's vertex array bound for the draw that follows. Starting the pointers at
// byteOffset makes instance 0 of that draw the first record of the batch.
void MeshLibrary::BindInstances(MeshId id, unsigned instanceBuffer, std::size_t byteOffset) const {
    glBindVertexArray(Get(id).vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto at = [&](std::size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(ModelLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              at(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(ColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          at(offsetof(InstanceData, color)));
    glVertexAttribPointer(UnlitLocation, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          at(offsetof(InstanceData, unlit)));
}

}  // namespace Engine
