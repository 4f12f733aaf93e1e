// trajectory_check.cpp: reads a binary PPM picture (P6, 8 bits a channel) on standard
// input and says whether it is exactly the program's frame, worked out from the closed
// form: the white trajectory on black, at the window's size. Exit status 0 when it is, 1 when
// it is not or cannot be read. The release runs check the run script's screenshot with it.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "closed_form.h"

namespace {

// The next number of a PPM header, past blanks and comments.
bool ReadNumber(std::istream& in, int& number)
{
    for (;;) {
        in >> std::ws;
        if (in.peek() != '#')
            break;
        std::string comment;
        std::getline(in, comment);
    }
    return static_cast<bool>(in >> number);
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    if (!(std::cin >> magic) || magic != "P6" || !ReadNumber(std::cin, width) ||
        !ReadNumber(std::cin, height) || !ReadNumber(std::cin, maximum) || maximum != 255) {
        std::cout << "trajectory_check: not a binary PPM with 8-bit channels\n";
        return 1;
    }
    std::cin.get();  // the one blank after the header
    const PixelMask expected = ExpectedTrajectory();
    if (width != expected.width || height != expected.height) {
        std::cout << "trajectory_check: the picture is " << width << " x " << height << ", not "
                  << expected.width << " x " << expected.height << "\n";
        return 1;
    }
    const std::size_t size = static_cast<std::size_t>(width) * height;
    std::vector<unsigned char> rgb(size * 3);
    if (!std::cin.read(reinterpret_cast<char*>(rgb.data()),
                       static_cast<std::streamsize>(rgb.size()))) {
        std::cout << "trajectory_check: the picture ends early\n";
        return 1;
    }
    std::vector<CColor> picture(size);
    for (std::size_t i = 0; i < size; ++i)
        picture[i] = CColor(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255);
    const std::string mismatch =
        Mismatch(picture.data(), expected, CColor(255, 255, 255, 255), CColor(0, 0, 0, 255));
    if (!mismatch.empty()) {
        std::cout << "trajectory_check: " << mismatch << "\n";
        return 1;
    }
    std::cout << "trajectory_check: the picture is exactly the expected frame\n";
    return 0;
}
