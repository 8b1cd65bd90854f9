#pragma once
// dxflib's writer with its output going to a file through a buffer of its
// own (dxflib's flushes every line, a system call per line), never the whole
// drawing in memory. Numbers as the shortest decimals that read back to the
// same double, whatever the locale. It also writes what dxflib leaves out
// and a strict reader has to repair: the owner of every entity (the model
// space) and of every object (the dictionary that lists it, the root none),
// and a handle seed above every handle of the file.
#include <dxflib/dl_writer_ascii.h>

#include <cstdio>
#include <map>
#include <string>

namespace esgotos::network_gis {

// Which owner a handle written now gets.
enum class Owning { None, ModelSpace, Objects };

class StreamingDxfWriter final : public DL_WriterA {
public:
    explicit StreamingDxfWriter(std::FILE* file);

    void Own(Owning owning) { owning_ = owning; }
    // The next handle this writer gives out.
    void StartHandlesAt(unsigned long handle) { m_handle = handle; }
    // The value written for $HANDSEED (dxflib's own is FFFF).
    void SetHandleSeed(unsigned long seed) { handleSeed_ = seed; }
    // Appends the bytes of `source` from its start (another writer's
    // output); false when it cannot be read or written.
    bool Append(std::FILE* source) const;
    // Flushes what is left; false once a write failed.
    bool Finish() const;

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override { String(gc, value); }
    void dxfString(int gc, const std::string& value) const override { String(gc, value.c_str()); }

private:
    void String(int gc, const char* value) const;
    void Hex(int gc, unsigned long value) const;
    void Code(int gc) const;
    void EndLine() const;
    void Flush() const;

    std::FILE* file_;
    unsigned long handleSeed_ = 0xFFFF;
    Owning owning_ = Owning::None;
    mutable std::string out_;
    mutable bool written_ = true;
    mutable bool afterHandleSeed_ = false;
    mutable unsigned long object_ = 0;                        // the object being written
    mutable std::map<unsigned long, unsigned long> ownerOf_;  // listed object -> its dictionary
};

}  // namespace esgotos::network_gis
