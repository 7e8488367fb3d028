// Faces read from byte-exact fixtures (face map, face files, their sprite
// definitions and a 128 x 96 picture): numbers and names, expressions in
// file order, placing with and without the portrait cut, and every unknown
// face, expression, frame or sprite leaving the node empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/face_map.h"
#include "framework/config_table.h"
#include "platform/text_codec.h"
#include "test_names.h"

namespace {

using namespace QLN;
using namespace QLN::Test;

void RegisterFaceFiles()
{
    RegisterFixtureNames();
    const struct {
        const char* key;
        int id;
        const char* file;
    } files[] = {
        {"FACE_PLANES", 40, "face_planes.txt"},        {"FACE_IMAGES", 41, "face_images.txt"},
        {"SPR_FACE", 42, "face_sprites.xml"},          {"FILE_FACE_HERO", 43, "face_hero.xml"},
        {"FILE_FACE_RIVAL", 44, "face_rival.xml"},     {"FILE_FACE_TRUNCATED", 45, "face_truncated.xml"},
    };
    for (const auto& file : files) {
        ConfigTable.keywords.Add(file.key, file.id);
        ConfigTable.files[file.id] = file.file;
    }
}

CFaceMap LoadFaces(const std::string& fileName)
{
    RegisterFaceFiles();
    CFaceMap faceMap;
    LoadFaceMapFile(faceMap, fileName);
    return faceMap;
}

std::string Describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" + std::to_string(rect.right) + ","
        + std::to_string(rect.bottom);
}

class FaceMap : public ::testing::Test {
protected:
    FaceMap() : faces(LoadFaces("facemap.xml")) {}
    CFaceMap faces;
};

TEST_F(FaceMap, FacesAreNumberedInFileOrder)
{
    ASSERT_EQ(faces.faces.size(), 4u);
    EXPECT_EQ(FaceNames.Find("FACE_GUARD"), 2) << "the third entry";
    EXPECT_EQ(ToUtf8(faces.GetFace(0)->name), "ヴェスター");
    EXPECT_EQ(ToUtf8(faces.GetFace(2)->name), "衛兵");
    EXPECT_EQ(FaceNames.Find("FACE_HERO"), 0) << "a repeated id keeps its first number";
    EXPECT_EQ(ToUtf8(faces.GetFace(3)->name), "二人目") << "while its face takes the next";
    EXPECT_EQ(faces.GetFace(4), nullptr);
    EXPECT_EQ(faces.GetFace(-1), nullptr);
}

TEST_F(FaceMap, ExpressionsListTheirFramesInFileOrder)
{
    CFace* hero = faces.GetFace(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->expressionNames.Find("DEFAULT"), 0);
    EXPECT_EQ(hero->expressionNames.Find("SMILE"), 1);
    EXPECT_EQ(hero->expressions.at(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(hero->expressions.at(1), (std::vector<int>{3, -1, 4})) << "an unknown sprite name keeps its place as -1";

    CFace* guard = faces.GetFace(2);
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->expressions.empty()) << "an unknown face file key loads nothing";
    EXPECT_TRUE(guard->spriteSet.GetSpriteDefs().empty());
}

// The hero's smile names a sprite its set lacks: said once, with its line.
TEST(FaceMapLoad, ASpriteNameTheSetLacksIsSaidWithItsLine)
{
    testing::internal::CaptureStderr();
    LoadFaces("facemap.xml");
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string line = "qln: face_hero.xml: line 12 names no sprite of its set: no_such_sprite\n";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    EXPECT_EQ(errors.find("names no sprite"), errors.rfind("names no sprite")) << errors;
}

TEST_F(FaceMap, FaultyFaceFileKeepsTheExpressionsBeforeTheFault)
{
    CFace* cut = faces.GetFace(3);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->expressions.at(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(cut->expressions.at(1), (std::vector<int>{0})) << "the expression cut short keeps its first frame";
}

TEST_F(FaceMap, PlacingWithAndWithoutThePortraitCut)
{
    struct Case {
        const char* what;
        int face;
        const char* expression; // by name, or by number when null
        int expressionNumber;
        int frame;
        bool crop;
        const char* rect;
    };
    const Case cases[] = {
        {"whole sprite", 0, "DEFAULT", 0, 0, false, "0,0-128,96"},
        {"cut from offset (20, 10)", 0, "DEFAULT", 0, 0, true, "20,10-120,85"},
        {"cut from rectangle plus offset", 0, "DEFAULT", 0, 1, true, "18,18-118,93"},
        {"whole second frame", 0, "DEFAULT", 0, 2, false, "0,48-64,96"},
        {"cut past the plane's corner is clipped", 0, "SMILE", 0, 0, true, "40,30-128,96"},
        {"cut before the plane's corner is clipped", 0, "SMILE", 0, 2, true, "0,0-90,70"},
        {"expression by number", 0, nullptr, 1, 0, true, "40,30-128,96"},
        {"another face", 1, "DEFAULT", 0, 0, false, "4,2-68,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpriteNode node;
        if (c.expression != nullptr)
            faces.SetFaceSpriteByName(node, c.face, c.expression, c.frame, 40, 27, c.crop);
        else
            faces.SetFaceSprite(node, c.face, c.expressionNumber, c.frame, 40, 27, c.crop);
        const Draw::CSprite& sprite = node.GetSprite();
        EXPECT_TRUE(sprite.plane) << "the face's picture is loaded";
        EXPECT_EQ(Describe(sprite.rect), c.rect);
        EXPECT_EQ(sprite.offsetX, 0) << "the offset is cleared either way";
        EXPECT_EQ(sprite.offsetY, 0);
        EXPECT_EQ(node.GetX(), 40);
        EXPECT_EQ(node.GetY(), 27);
    }
}

TEST_F(FaceMap, ExpressionSpriteKeepsTheSpritesOffset)
{
    CSpriteNode node;
    ASSERT_TRUE(faces.GetFace(0)->SetExpressionSprite(node, "DEFAULT", 1, 5, 6));
    EXPECT_EQ(Describe(node.GetSprite().rect), "4,2-68,50");
    EXPECT_EQ(node.GetSprite().offsetX, 14);
    EXPECT_EQ(node.GetSprite().offsetY, 16);
    EXPECT_EQ(node.GetX(), 5);
}

TEST_F(FaceMap, UnknownFaceExpressionFrameOrSpriteLeavesTheNodeEmpty)
{
    struct Case {
        const char* what;
        int face;
        const char* expression;
        int expressionNumber;
        int frame;
    };
    const Case cases[] = {
        {"face -1", -1, "DEFAULT", 0, 0},
        {"face past the map", 9, "DEFAULT", 0, 0},
        {"face without expressions", 2, "DEFAULT", 0, 0},
        {"unknown expression name", 0, "SAD", 0, 0},
        {"unknown expression number", 0, nullptr, 5, 0},
        {"expression number -1", 0, nullptr, -1, 0},
        {"frame past the list", 0, "DEFAULT", 0, 3},
        {"frame -1", 0, "DEFAULT", 0, -1},
        {"unknown sprite in the list", 0, "SMILE", 0, 1},
        {"empty expression", 1, "ANGRY", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpriteNode node;
        faces.SetFaceSpriteByName(node, 0, "DEFAULT", 0, 40, 27, true); // a portrait from before
        if (c.expression != nullptr)
            faces.SetFaceSpriteByName(node, c.face, c.expression, c.frame, 1, 2, true);
        else
            faces.SetFaceSprite(node, c.face, c.expressionNumber, c.frame, 1, 2, true);
        int width = -1, height = -1;
        node.GetSize(width, height);
        EXPECT_FALSE(node.GetSprite().plane) << "nothing is drawn";
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

TEST(FaceMapFaults, FaultyFaceMapKeepsTheFacesBeforeTheFault)
{
    const CFaceMap wrongOrder = LoadFaces("facemap_wrong_order.xml");
    ASSERT_EQ(wrongOrder.faces.size(), 1u) << "name before id ends the list before that face is made";
    EXPECT_EQ(wrongOrder.GetFace(0)->expressions.size(), 2u);
    EXPECT_TRUE(LoadFaces("facemap_no_declaration.xml").faces.empty());
    EXPECT_TRUE(LoadFaces("no_such_file.xml").faces.empty());
}

TEST(FaceMapFaults, ClearForgetsEveryFace)
{
    CFaceMap faces = LoadFaces("facemap.xml");
    faces.Clear();
    EXPECT_EQ(faces.GetFace(0), nullptr);
}

} // namespace
