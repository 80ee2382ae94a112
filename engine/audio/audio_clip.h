// A sound held in memory as float samples, interleaved by channel. Devices convert it to their own format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip
{
public:
    // Throws InvalidArgumentError for a rate or channel count below 1 or samples not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // WAV or OGG through the audio backend. Logs an error and returns null when the file cannot be read.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    const std::vector<float>& Samples() const { return _samples; }
    // Unique for the process; devices key their converted copies by it.
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<float> _samples;
    std::uint64_t _id;
};
} // namespace engine
