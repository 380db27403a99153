#include "render/MeshBatches.h"

#include <algorithm>
#include <cstring>

namespace hexfront {

namespace {
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
// Blocks beyond this bring few draws fewer and cost memory for the copies of a mesh.
constexpr GLint kLargestBlock = 65536;
// The copies a mesh starts with: 16 of the smaller instances end where a range may start.
constexpr int kFirstCopies = 16;
// A list of more bytes than this goes up on its own, straight from where it is.
constexpr std::size_t kBigListBytes = 16384;
}  // namespace

MeshBatches::~MeshBatches() {
    for (Mesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
    }
    if (uniforms_) glDeleteBuffers(1, &uniforms_);
}

void MeshBatches::Init(int meshCount) {
    meshes_.resize(static_cast<std::size_t>(meshCount));
    // GL ES 3.0 promises 16 KiB; most devices take 64.
    GLint block = 16384;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &block);
    GLint align = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    alignBytes_ = static_cast<std::size_t>(std::max(align, 16));
    blockBytes_ = static_cast<std::size_t>(std::clamp(block, 16384, kLargestBlock));
    glGenBuffers(1, &uniforms_);
}

int MeshBatches::PerDraw(std::size_t instanceBytes) const {
    // As many as the block holds, in a length that ends where the next batch's range may start,
    // so a mesh's batches lie back to back and go up in one copy.
    int n = static_cast<int>(blockBytes_ / instanceBytes);
    while (n > 1 && (static_cast<std::size_t>(n) * instanceBytes) % alignBytes_ != 0) --n;
    return n;
}

bool MeshBatches::IsBig(const Span& span, const Mesh& m) {
    return span.count * m.instanceBytes > kBigListBytes;
}

std::size_t MeshBatches::BatchBytes(const Mesh& m) {
    return static_cast<std::size_t>(m.perDraw) * m.instanceBytes;
}

std::string MeshBatches::ShaderHead(std::size_t instanceBytes) const {
    return "#version 300 es\n#define BATCH " +
           std::to_string(PerDraw(instanceBytes) * instanceBytes / 16) + "\n";
}

void MeshBatches::SetMesh(int mesh, const MeshData& data, std::size_t instanceBytes) {
    Mesh& m = meshes_[static_cast<std::size_t>(mesh)];
    m.shape = data.vertices;
    m.instanceBytes = instanceBytes;
    m.perDraw = PerDraw(instanceBytes);
}

void MeshBatches::MakeCopies(Mesh& m, int copies) {
    scratch_.clear();
    scratch_.reserve(m.shape.size() * static_cast<std::size_t>(copies));
    for (int c = 0; c < copies; ++c)
        for (const MeshVertex& v : m.shape)
            scratch_.push_back({v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.part, static_cast<float>(c)});
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, part)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, copy)));
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)),
                 scratch_.data(), GL_STATIC_DRAW);
    m.copies = copies;
    scratch_.clear();
    scratch_.shrink_to_fit();
}

void MeshBatches::Upload(const Span* spans, int count) {
    // Small lists first, then the big ones (a crowd's), each from the first place after the
    // last where a range may start. A draw binds a whole block, which may run on into the next
    // list: it reads only its own instances, so only what is drawn goes up. The small lists go
    // up gathered into one copy and one call (a browser checks and queues every call), a big one
    // straight from its own list, as copying it first would cost a big crowd's frame as much
    // again as sending it.
    std::size_t bytes = 0;
    for (bool big : {false, true})
        for (int i = 0; i < count; ++i) {
            Mesh& m = meshes_[static_cast<std::size_t>(i)];
            if (IsBig(spans[i], m) != big) continue;
            m.instances = static_cast<int>(spans[i].count);
            m.first = (bytes + alignBytes_ - 1) / alignBytes_ * alignBytes_;
            if (m.instances == 0) continue;
            bytes = m.first + spans[i].count * m.instanceBytes;
        }
    GrowCopies(count);
    glBindBuffer(GL_UNIFORM_BUFFER, uniforms_);
    // Made again only to grow: a browser clears every buffer it makes, so a buffer made each
    // frame would be cleared each frame. The last draw still binds a whole block from where it
    // starts: room for that at the end.
    const std::size_t needed = bytes + blockBytes_;
    if (needed > uniformBytes_) {
        uniformBytes_ = std::max(needed, uniformBytes_ * 2);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(uniformBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const Mesh& m = meshes_[static_cast<std::size_t>(i)];
        if (m.instances == 0 || IsBig(spans[i], m)) continue;
        end = std::max(end, m.first + spans[i].count * m.instanceBytes);
    }
    staging_.resize(end);
    for (int i = 0; i < count; ++i) {
        const Mesh& m = meshes_[static_cast<std::size_t>(i)];
        if (m.instances == 0) continue;
        const std::size_t n = spans[i].count * m.instanceBytes;
        if (IsBig(spans[i], m))
            glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(m.first), static_cast<GLsizeiptr>(n),
                            spans[i].data);
        else
            std::memcpy(staging_.data() + m.first, spans[i].data, n);
    }
    if (end > 0)
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(end), staging_.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void MeshBatches::GrowCopies(int count) {
    // A mesh starts with a few copies; while more would take fewer draws, one mesh a frame
    // doubles its copies, so no frame builds more than one buffer of any size (the first frame
    // of a level would otherwise build them all).
    bool grown = false;
    for (int i = 0; i < count; ++i) {
        Mesh& m = meshes_[static_cast<std::size_t>(i)];
        const int wanted = std::min(m.instances, m.perDraw);
        if (m.shape.empty() || wanted <= m.copies) continue;
        if (m.copies == 0) {
            MakeCopies(m, std::min(kFirstCopies, m.perDraw));
        } else if (!grown) {
            MakeCopies(m, std::min(m.copies * 2, m.perDraw));
            grown = true;
        }
    }
}

int MeshBatches::Draw(int mesh) {
    const Mesh& m = meshes_[static_cast<std::size_t>(mesh)];
    if (m.instances == 0 || m.shape.empty()) return 0;
    const auto vertices = static_cast<GLsizei>(m.shape.size());
    glBindVertexArray(m.vao);
    int calls = 0;
    const std::size_t batchBytes = BatchBytes(m);
    // As many a draw as there are copies, in a count whose instances end where a range may start.
    int step = std::min(m.copies, m.perDraw);
    while (step > 1 && (static_cast<std::size_t>(step) * m.instanceBytes) % alignBytes_ != 0)
        --step;
    for (int at = 0; at < m.instances; at += step) {
        const int n = std::min(step, m.instances - at);
        const std::size_t offset = m.first + static_cast<std::size_t>(at) * m.instanceBytes;
        glBindBufferRange(GL_UNIFORM_BUFFER, kBinding, uniforms_, static_cast<GLintptr>(offset),
                          static_cast<GLsizeiptr>(batchBytes));
        glDrawArrays(GL_TRIANGLES, 0, vertices * n);
        ++calls;
    }
    return calls;
}

}  // namespace hexfront
