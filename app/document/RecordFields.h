/*
 * Converts records to and from a fixed byte layout that depends neither on the machine's byte
 * order nor on struct padding. EncodeFields and DecodeFields hand a writer or a reader to the
 * record's visit function, which calls it once per field. Each call moves a running position on by
 * the size of the field, so the order of the calls is the layout. One field list serves both
 * directions, which keeps them in step.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Field-by-field little-endian encoding of fixed-size records. A record lists its fields once in a
// generic `visit(io, record)`; EncodeFields and DecodeFields walk that list with a FieldWriter or a
// FieldReader over the record's kSize bytes.
// The bit pattern of a 32-bit or 64-bit IEEE float.
template <typename T>
struct FloatBits {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8, "records hold 32-bit or 64-bit floats");
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

    static std::uint64_t From(T value)
    {
        Bits bits = 0;
        // Copying the bytes keeps the exact bit pattern, where a cast would convert the number.
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static T To(std::uint64_t bits)
    {
        // Drops the unused upper half when T is a 32-bit float.
        const auto narrow = static_cast<Bits>(bits);
        T value;
        std::memcpy(&value, &narrow, sizeof value);
        return value;
    }
};

class FieldWriter {
public:
    explicit FieldWriter(unsigned char* bytes) : bytes_(bytes) {}

    template <typename T>
    void operator()(const T& value)
    {
        static_assert(std::is_arithmetic_v<T>, "fields are numbers or arrays of numbers");
        auto bits = ToBits(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Lowest byte first: a 16-bit 0x1234 is stored as 0x34, 0x12.
            bytes_[position_++] = static_cast<unsigned char>(bits >> (8 * i));
        }
    }

    // Chosen over the single-value form for arrays. The elements follow one another with no count
    // stored, so N is part of the layout.
    template <typename T, std::size_t N>
    void operator()(const T (&values)[N])
    {
        for (const T& value : values) {
            (*this)(value);
        }
    }

    std::size_t Position() const { return position_; }

private:
    template <typename T>
    static std::uint64_t ToBits(const T& value)
    {
        if constexpr (std::is_floating_point_v<T>) {
            return FloatBits<T>::From(value);
        } else {
            // Going through the unsigned type keeps sign bits out of the upper half: a 32-bit -1
            // becomes 0xFFFFFFFF. A bool field does not compile here, as make_unsigned does not
            // take bool.
            return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
        }
    }

    unsigned char* bytes_;
    std::size_t position_ = 0;
};

class FieldReader {
public:
    explicit FieldReader(const unsigned char* bytes) : bytes_(bytes) {}

    template <typename T>
    void operator()(T& value)
    {
        static_assert(std::is_arithmetic_v<T>, "fields are numbers or arrays of numbers");
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The byte is widened before the shift, because a 64-bit field shifts by up to 56
            // bits.
            bits |= static_cast<std::uint64_t>(bytes_[position_++]) << (8 * i);
        }
        if constexpr (std::is_floating_point_v<T>) {
            value = FloatBits<T>::To(bits);
        } else {
            // Cuts to the field's width before restoring the sign, so 0xFFFFFFFF in a 32-bit
            // signed field reads as -1.
            value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
        }
    }

    template <typename T, std::size_t N>
    void operator()(T (&values)[N])
    {
        for (T& value : values) {
            (*this)(value);
        }
    }

    std::size_t Position() const { return position_; }

private:
    const unsigned char* bytes_;
    std::size_t position_ = 0;
};

// The walk of a record's field list over its kSize bytes, which the list covers exactly.
template <typename Record, typename Visit>
void EncodeFields(const Record& record, unsigned char (&bytes)[Record::kSize], const Visit& visit)
{
    FieldWriter writer(bytes);
    visit(writer, record);
    // The writer knows no end of its own, so the field sizes must add up to kSize. This check runs
    // after the walk, and not at all when NDEBUG is defined.
    assert(writer.Position() == Record::kSize);
}

template <typename Record, typename Visit>
void DecodeFields(Record& record, const unsigned char (&bytes)[Record::kSize], const Visit& visit)
{
    FieldReader reader(bytes);
    visit(reader, record);
    assert(reader.Position() == Record::kSize);
}
