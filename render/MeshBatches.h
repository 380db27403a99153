// MeshBatches: draws many copies of a mesh with a few draw calls and no hardware instancing.
//
// Each mesh's vertex buffer holds the mesh several times over, every vertex marked with the copy
// it belongs to, and a uniform block holds each copy's instance (a WorldInstance, or a smaller
// record for a mesh whose program reads less); one call draws as many instances as the block
// holds. A software rasteriser (a headless browser, a phone whose browser has no usable GPU)
// sets up a whole draw for every instance of an instanced call, which made a thousand soldiers
// cost it a frame of their own; in batches they are a handful of draws. A mesh's buffer grows
// with the largest crowd of it drawn so far, a doubling a frame, so a few bases do not keep a
// crowd's worth of copies and no frame builds many buffers; until it has grown, a crowd takes a
// few more draws.
//
// A frame uploads every list once (Upload), then draws them one by one in any order (Draw). The
// small lists go up gathered in one call, a big one (a crowd's) straight from its own memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/GlHeaders.h"
#include "render/MeshShapes.h"

namespace hexfront {

class MeshBatches {
  public:
    // The uniform block's binding point and name in the programs that read instances.
    static constexpr GLuint kBinding = 0;
    static constexpr const char* kBlockName = "Instances";

    // Instances of one mesh for a frame: instanceBytes each (as SetMesh was told).
    struct Span {
        const void* data = nullptr;
        std::size_t count = 0;
    };

    MeshBatches() = default;
    ~MeshBatches();
    MeshBatches(const MeshBatches&) = delete;
    MeshBatches& operator=(const MeshBatches&) = delete;

    // Needs a current context: learns how big a uniform block may be. meshCount meshes, each set
    // by SetMesh before it is drawn.
    void Init(int meshCount);
    // Instances of instanceBytes (a multiple of 16, the size of a vec4) that one draw takes.
    int PerDraw(std::size_t instanceBytes) const;
    // The first lines of a program that reads instances of instanceBytes: its version and BATCH,
    // the length of its block's array of vec4.
    std::string ShaderHead(std::size_t instanceBytes) const;
    void SetMesh(int mesh, const MeshData& data, std::size_t instanceBytes);

    // Sends this frame's instances to the GPU: spans[i] is drawn with mesh i.
    void Upload(const Span* spans, int count);
    // Draws mesh's span as uploaded; returns the draw calls it took. The mesh's vertex array
    // stays bound, so meshes drawn one after another bind one each: the caller unbinds it.
    int Draw(int mesh);

  private:
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
        float part;
        float copy;  // which instance of the batch the vertex belongs to
    };
    struct Mesh {
        std::vector<MeshVertex> shape;  // one copy, kept to make more
        std::size_t instanceBytes = 0;
        int perDraw = 0;
        GLuint vao = 0;
        GLuint vertices = 0;
        int copies = 0;         // in the vertex buffer
        int instances = 0;      // uploaded this frame
        std::size_t first = 0;  // where they start in the uniform buffer
    };
    void MakeCopies(Mesh& mesh, int copies);
    // Gives the meshes drawn this frame more copies, one doubling a frame.
    void GrowCopies(int count);
    // Whether a list goes up on its own rather than gathered with the others.
    static bool IsBig(const Span& span, const Mesh& m);
    // A whole batch's instances: the range each draw binds, and the block's size in the program.
    static std::size_t BatchBytes(const Mesh& m);

    std::vector<Mesh> meshes_;
    std::vector<Vertex> scratch_;         // building a vertex buffer
    std::vector<unsigned char> staging_;  // a frame's small lists, as they go to the GPU
    GLuint uniforms_ = 0;
    std::size_t blockBytes_ = 16384;  // the largest uniform block (capped)
    std::size_t alignBytes_ = 256;    // where a bound range may start
    std::size_t uniformBytes_ = 0;    // the buffer's size
};

}  // namespace hexfront
