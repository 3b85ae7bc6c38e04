#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

// Writers of MP4 box structures for the video tests: enough of a file for the movie header reader.
namespace mp4test {

using Bytes = std::vector<uint8_t>;

inline void PutBigEndian(Bytes& out, uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A box with its true 32-bit size.
inline Bytes Box(const char* type, const Bytes& payload) {
    Bytes box;
    PutBigEndian(box, 8 + payload.size(), 4);
    box.insert(box.end(), type, type + 4);
    box.insert(box.end(), payload.begin(), payload.end());
    return box;
}

// A box whose header claims `size` (32-bit field; 0 means "to the end").
inline Bytes BoxClaiming(const char* type, uint32_t size, const Bytes& payload) {
    Bytes box;
    PutBigEndian(box, size, 4);
    box.insert(box.end(), type, type + 4);
    box.insert(box.end(), payload.begin(), payload.end());
    return box;
}

// A box with the 64-bit size form, claiming `size` (the true size when 0).
inline Bytes LargeBox(const char* type, const Bytes& payload, uint64_t size = 0) {
    Bytes box;
    PutBigEndian(box, 1, 4);
    box.insert(box.end(), type, type + 4);
    PutBigEndian(box, size ? size : 16 + payload.size(), 8);
    box.insert(box.end(), payload.begin(), payload.end());
    return box;
}

inline Bytes Mvhd(int version, uint32_t timescale, uint64_t duration) {
    Bytes payload{static_cast<uint8_t>(version), 0, 0, 0};
    const int timeBytes = version == 1 ? 8 : 4;
    payload.resize(payload.size() + 2 * static_cast<size_t>(timeBytes), 0);  // creation and modification times
    PutBigEndian(payload, timescale, 4);
    PutBigEndian(payload, duration, timeBytes);
    payload.resize(payload.size() + 80, 0);  // rate, volume, matrix, next track id: not read
    return Box("mvhd", payload);
}

inline Bytes Ftyp() { return Box("ftyp", {'i', 's', 'o', 'm', 0, 0, 2, 0, 'm', 'p', '4', '1'}); }

// A movie of `seconds` the way encoders lay it out: type, header, media data.
inline Bytes Movie(double seconds) {
    return Join({Ftyp(), Box("moov", Mvhd(0, 1000, static_cast<uint64_t>(seconds * 1000))), Box("mdat", Bytes(64, 7))});
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mp4test
