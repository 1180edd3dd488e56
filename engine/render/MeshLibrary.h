#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

/// The meshes on the GPU, by id. A destroyed mesh's id answers invalid, also once its index is
/// given to a newer mesh. The primitives take the ids PrimitiveMesh() gives and cannot be destroyed.
/// Needs a current GL context for its whole life.
class MeshLibrary {
public:
    /// A mesh on the GPU.
    struct Entry {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        /// Sphere around the mesh, in its own space.
        glm::vec3 boundsCenter{0.0f};
        float boundsRadius = 0.0f;
    };

    /// Uploads every primitive.
    MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;
    ~MeshLibrary();

    /// Uploads a mesh (without normals, smooth ones are made). Throws std::invalid_argument
    /// when the mesh is malformed.
    MeshId Create(const MeshData& mesh);
    /// Replaces the triangles of an existing mesh. Throws std::invalid_argument when the mesh
    /// is malformed, the id names no mesh or a primitive.
    void Update(MeshId id, const MeshData& mesh);
    /// Frees a mesh; items naming it are skipped from then on. Unknown ids are ignored; primitives
    /// throw std::invalid_argument.
    void Destroy(MeshId id);
    bool Has(MeshId id) const { return _meshes.IsValid(id); }
    /// The ids of the meshes that exist.
    const HandleTable<Mesh>& GetIds() const { return _meshes.GetTable(); }
    /// A mesh that exists (see Has()).
    const Entry& Get(MeshId id) const { return *_meshes.Get(id); }

    /// Binds the mesh's vertex array and points its instance attributes at `byteOffset` in
    /// `instanceBuffer`, which holds InstanceData records.
    void BindInstances(MeshId id, unsigned instanceBuffer, std::size_t byteOffset) const;

private:
    void Upload(Entry& entry, const MeshData& mesh);
    void Release(Entry& entry);

    static bool IsPrimitive(MeshId id) { return id.index <= PrimitiveTypeCount; }

    SlotMap<Entry, Mesh> _meshes;
};

}  // namespace Engine
