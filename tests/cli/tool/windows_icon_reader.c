/* Reads an icon or cursor file the way Windows programs do and draws every
 * image of it over black and over white, for the tests to compare:
 *   windows_icon_reader.exe FILE FOLDER
 * Image INDEX of the file's directory is loaded with LoadImageW from the
 * file at that image's size (IMAGE_ICON, or IMAGE_CURSOR for a cursor
 * file), and, as a check that this is the image Windows chose, from the
 * image's own bytes with CreateIconFromResourceEx. Each is drawn with
 * DrawIconEx (DI_NORMAL) on a 32-bit top-down DIB section filled with the
 * background, at the loaded icon's own size. The drawings from the file are
 * saved as FOLDER/INDEX-000000.ppm and FOLDER/INDEX-ffffff.ppm (binary PPM)
 * and "INDEX WIDTH HEIGHT" printed; "INDEX failed" when either load fails
 * and "INDEX other" when the two loads draw differently (as for an image
 * whose size another image of the file has at a depth Windows prefers).
 * Built for Windows with MinGW-w64; run under wine. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

typedef struct {
    int width;
    int height;
    unsigned long size;
    unsigned long offset;
} Entry;

typedef struct {
    unsigned char *bytes;
    long length;
} Contents;

static int readWhole(const wchar_t *path, Contents *contents) {
    FILE *file = _wfopen(path, L"rb");
    if (!file)
        return 0;
    contents->bytes = NULL;
    contents->length = 0;
    if (fseek(file, 0, SEEK_END) == 0) {
        const long length = ftell(file);
        if (length > 0 && fseek(file, 0, SEEK_SET) == 0) {
            contents->bytes = malloc((size_t)length);
            if (contents->bytes && fread(contents->bytes, 1, (size_t)length, file) == (size_t)length)
                contents->length = length;
        }
    }
    fclose(file);
    return contents->length > 0;
}

static unsigned readWord(const unsigned char *p) { return p[0] | (unsigned)p[1] << 8; }

static unsigned long readLong(const unsigned char *p) {
    return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

/* The icon's own size, from its bitmaps. */
static int iconSize(HICON icon, int *width, int *height) {
    ICONINFO info;
    BITMAP bitmap;
    int found = 0;
    if (!GetIconInfo(icon, &info))
        return 0;
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        *width = bitmap.bmWidth;
        *height = bitmap.bmHeight;
        found = 1;
    } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof bitmap, &bitmap)) {
        *width = bitmap.bmWidth;
        *height = bitmap.bmHeight / 2;
        found = 1;
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return found;
}

/* The icon drawn over an opaque background, as 0x00RRGGBB pixels from the
 * top row down; NULL when drawing fails. */
static DWORD *drawOver(HICON icon, int width, int height, DWORD background) {
    BITMAPINFO format;
    void *bits = NULL;
    DWORD *pixels = NULL;
    HDC screen = GetDC(NULL);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target;
    memset(&format, 0, sizeof format);
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    target = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, NULL, 0);
    if (target && bits) {
        HGDIOBJ old = SelectObject(dc, target);
        DWORD *row = bits;
        int k;
        for (k = 0; k < width * height; ++k)
            row[k] = background;
        GdiFlush();
        if (DrawIconEx(dc, 0, 0, icon, width, height, 0, NULL, DI_NORMAL)) {
            GdiFlush();
            pixels = malloc(sizeof(DWORD) * (size_t)width * (size_t)height);
            if (pixels)
                for (k = 0; k < width * height; ++k)
                    pixels[k] = row[k] & 0xFFFFFF;
        }
        SelectObject(dc, old);
    }
    if (target)
        DeleteObject(target);
    DeleteDC(dc);
    ReleaseDC(NULL, screen);
    return pixels;
}

static int savePpm(const wchar_t *path, const DWORD *pixels, int width, int height) {
    FILE *file = _wfopen(path, L"wb");
    int k, ok;
    if (!file)
        return 0;
    fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (k = 0; k < width * height; ++k) {
        const unsigned char rgb[3] = {(unsigned char)(pixels[k] >> 16), (unsigned char)(pixels[k] >> 8),
                                      (unsigned char)pixels[k]};
        fwrite(rgb, 1, 3, file);
    }
    ok = !ferror(file);
    return fclose(file) == 0 && ok;
}

/* Draws image index both ways over both backgrounds and saves the file's
 * drawings; prints the outcome line. */
static void readImage(const wchar_t *path, const wchar_t *folder, const Contents *contents, int cursor,
                      int index, const Entry *entry) {
    static const DWORD backgrounds[2] = {0x000000, 0xFFFFFF};
    HICON fromFile = LoadImageW(NULL, path, cursor ? IMAGE_CURSOR : IMAGE_ICON, entry->width, entry->height,
                                LR_LOADFROMFILE);
    HICON fromEntry = NULL;
    int width = 0, height = 0, b, same = 1, saved = 1;
    if (entry->size <= (unsigned long)contents->length &&
        entry->offset <= (unsigned long)contents->length - entry->size) {
        if (cursor) {
            /* A cursor resource's image begins with its hot spot. */
            unsigned char *resource = malloc(entry->size + 4);
            if (resource) {
                const unsigned char *header = contents->bytes + 6 + 16 * index;
                memcpy(resource, header + 4, 4);
                memcpy(resource + 4, contents->bytes + entry->offset, entry->size);
                fromEntry = CreateIconFromResourceEx(resource, entry->size + 4, FALSE, 0x00030000,
                                                     entry->width, entry->height, LR_DEFAULTCOLOR);
                free(resource);
            }
        } else {
            fromEntry = CreateIconFromResourceEx(contents->bytes + entry->offset, entry->size, TRUE,
                                                 0x00030000, entry->width, entry->height, LR_DEFAULTCOLOR);
        }
    }
    if (!fromFile || !fromEntry || !iconSize(fromFile, &width, &height)) {
        printf("%d failed\n", index);
    } else {
        for (b = 0; b < 2; ++b) {
            DWORD *drawn = drawOver(fromFile, width, height, backgrounds[b]);
            DWORD *check = drawOver(fromEntry, width, height, backgrounds[b]);
            wchar_t name[MAX_PATH];
            if (!drawn || !check || memcmp(drawn, check, sizeof(DWORD) * (size_t)width * (size_t)height) != 0)
                same = 0;
            swprintf(name, MAX_PATH, L"%ls\\%d-%06lx.ppm", folder, index, (unsigned long)backgrounds[b]);
            if (!drawn || !savePpm(name, drawn, width, height))
                saved = 0;
            free(drawn);
            free(check);
        }
        if (!saved)
            printf("%d failed\n", index);
        else if (!same)
            printf("%d other\n", index);
        else
            printf("%d %d %d\n", index, width, height);
    }
    if (fromFile)
        DestroyIcon(fromFile);
    if (fromEntry)
        DestroyIcon(fromEntry);
}

int wmain(int argc, wchar_t **argv) {
    Contents contents;
    unsigned count, type;
    int index;
    if (argc != 3)
        return 2;
    if (!readWhole(argv[1], &contents) || contents.length < 6)
        return 1;
    type = readWord(contents.bytes + 2);
    count = readWord(contents.bytes + 4);
    if (readWord(contents.bytes) != 0 || (type != 1 && type != 2) ||
        6 + 16 * (long)count > contents.length)
        return 1;
    for (index = 0; index < (int)count; ++index) {
        const unsigned char *header = contents.bytes + 6 + 16 * index;
        Entry entry;
        entry.width = header[0] ? header[0] : 256;
        entry.height = header[1] ? header[1] : 256;
        entry.size = readLong(header + 8);
        entry.offset = readLong(header + 12);
        readImage(argv[1], argv[2], &contents, type == 2, index, &entry);
    }
    free(contents.bytes);
    return fflush(stdout) == 0 ? 0 : 1;
}
