"""pe_resources.py: prints what a Windows program or DLL (the one argument) carries in its
resources, one fact a line, for the wine tests to compare:

    FixedFileVersion 1.2.3.0        the numbers of the version resource
    FixedProductVersion 1.2.3.0
    String NAME VALUE               each entry of its string tables
    Icon WxH                        each image of each icon group, whose image data
                                    itself must be of that size
    Icon WxH holds an image of AxB  one whose data is of another size

Reads the file with Debian's python3-pefile."""

import struct
import sys

import pefile

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]


def versions(pe):
    for info in getattr(pe, "VS_FIXEDFILEINFO", []):
        for name, high, low in (("FixedFileVersion", info.FileVersionMS, info.FileVersionLS),
                                ("FixedProductVersion", info.ProductVersionMS,
                                 info.ProductVersionLS)):
            print(f"{name} {high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}")
    for file_info in getattr(pe, "FileInfo", []):
        for entry in file_info:
            if entry.Key != b"StringFileInfo":
                continue
            for table in entry.StringTable:
                for key, value in table.entries.items():
                    print(f"String {key.decode()} {value.decode()}")


def resources(pe, resource_type):
    """The data of each resource of a type, by its id."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id != resource_type:
            continue
        for name_entry in type_entry.directory.entries:
            for language_entry in name_entry.directory.entries:
                data = language_entry.data.struct
                found[name_entry.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


def image_size(image):
    """Width and height of one icon image: a PNG, or a bitmap whose height counts its
    mask too."""
    if image.startswith(b"\x89PNG\r\n\x1a\n"):
        return struct.unpack(">II", image[16:24])
    width, height = struct.unpack("<ii", image[4:12])
    return width, height // 2


def icons(pe):
    images = resources(pe, RT_ICON)
    for _, group in sorted(resources(pe, RT_GROUP_ICON).items()):
        (count,) = struct.unpack("<H", group[4:6])
        for index in range(count):
            entry = group[6 + 14 * index:6 + 14 * (index + 1)]
            # A width or height of 0 in the group stands for 256.
            width, height = entry[0] or 256, entry[1] or 256
            (image_id,) = struct.unpack("<H", entry[12:14])
            actual = image_size(images[image_id]) if image_id in images else (0, 0)
            line = f"Icon {width}x{height}"
            if actual != (width, height):
                line += f" holds an image of {actual[0]}x{actual[1]}"
            print(line)


def main(path):
    pe = pefile.PE(path)
    versions(pe)
    icons(pe)


if __name__ == "__main__":
    main(sys.argv[1])
