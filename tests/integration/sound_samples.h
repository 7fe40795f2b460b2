/*
 * Writes small audio files for sound tests: a three-second square-wave WAV built with
 * little-endian field writers, and a one-track MIDI file written from fixed byte arrays.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace nalvo::test {

inline void put16(std::ofstream& out, std::uint16_t v) {
    // Little-endian: put16(out, 0x1234) writes 0x34, then 0x12.
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
inline void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Three seconds of a square wave, 8 kHz mono 16-bit.
inline void writeWave(const std::filesystem::path& path) {
    const std::uint32_t samples = 24000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts the 36 header bytes after this field plus the data: 36 + 24000 × 2 =
    // 48036.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 8000);
    // The byte rate is 8000 samples × 2 bytes = 16000, and the block align that follows is 2.
    put32(out, 16000);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(out, (i / 9) % 2 ? 0x2000 : static_cast<std::uint16_t>(-0x2000));
}

// A one-track MIDI file holding one long middle C.
inline void writeMidi(const std::filesystem::path& path) {
    const unsigned char track[] = {0x00, 0x90, 0x3c, 0x60, 0x83, 0x60, 0x80,
                                   0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00};
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write("MTrk", 4);
    // Only the last byte holds the length, so the track must stay under 256 bytes; here it is 13.
    const unsigned char length[] = {0, 0, 0, sizeof track};
    out.write(reinterpret_cast<const char*>(length), 4);
    out.write(reinterpret_cast<const char*>(track), sizeof track);
}

}  // namespace nalvo::test
