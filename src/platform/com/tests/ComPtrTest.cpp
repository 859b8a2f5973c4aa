#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include "platform/com/ComObject.h"

namespace platform {
namespace {

class IAnimal : public IUnknown {
public:
    VAZ_INTERFACE(IAnimal, IUnknown, "{0A1B2C3D-0000-4000-8000-000000000001}")
    virtual int Legs() = 0;
};

class IDog : public IAnimal {
public:
    VAZ_INTERFACE(IDog, IAnimal, "{0A1B2C3D-0000-4000-8000-000000000002}")
    virtual const char* Bark() = 0;
};

class IPet : public IUnknown {
public:
    VAZ_INTERFACE(IPet, IUnknown, "{0A1B2C3D-0000-4000-8000-000000000003}")
    virtual const char* Name() = 0;
};

class IFish : public IUnknown {
public:
    VAZ_INTERFACE(IFish, IUnknown, "{0A1B2C3D-0000-4000-8000-000000000004}")
};

// Counts the live objects, so a test sees both a leak and a double release (which would
// destroy an object twice and drive the count below what was created).
int liveDogs = 0;

class Dog final : public ComObject<IDog, IPet> {
public:
    Dog() { ++liveDogs; }
    ~Dog() override { --liveDogs; }
    int Legs() override { return 4; }
    const char* Bark() override { return "Woof"; }
    const char* Name() override { return "Rex"; }
};

template <class T>
ULONG CountOf(T* object)
{
    object->AddRef();
    return object->Release();
}

class ComPtrTest : public ::testing::Test {
protected:
    void SetUp() override { liveDogs = 0; }
    void TearDown() override { EXPECT_EQ(liveDogs, 0) << "an object leaked or was destroyed twice"; }
};

TEST_F(ComPtrTest, QueryInterfaceAnswersListedInterfacesTheirBasesAndIUnknown)
{
    ComPtr<Dog> dog = MakeComObject<Dog>();
    ComPtr<IAnimal> animal;
    ASSERT_EQ(dog.QueryInterface(animal), S_OK); // the base of IDog
    EXPECT_EQ(animal->Legs(), 4);
    ComPtr<IPet> pet;
    ASSERT_EQ(animal.QueryInterface(pet), S_OK);
    EXPECT_STREQ(pet->Name(), "Rex");

    // One identity whichever interface asks.
    ComPtr<IUnknown> fromPet;
    ComPtr<IUnknown> fromAnimal;
    ASSERT_EQ(pet.QueryInterface(fromPet), S_OK);
    ASSERT_EQ(animal.QueryInterface(fromAnimal), S_OK);
    EXPECT_EQ(fromPet, fromAnimal);

    ComPtr<IFish> fish;
    EXPECT_EQ(dog.QueryInterface(fish), E_NOINTERFACE);
    EXPECT_EQ(fish, nullptr);
    void* raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(dog->QueryInterface(IidOf<IFish>(), &raw), E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(dog->QueryInterface(IidOf<IPet>(), nullptr), E_POINTER);
    EXPECT_EQ(CountOf(dog.Get()), 5u); // dog, animal, pet, fromPet, fromAnimal
}

TEST_F(ComPtrTest, CopiesAndMovesCountReferencesExactly)
{
    ComPtr<Dog> first = MakeComObject<Dog>();
    EXPECT_EQ(CountOf(first.Get()), 1u);
    {
        ComPtr<Dog> copy = first;
        EXPECT_EQ(CountOf(first.Get()), 2u);
        ComPtr<Dog> moved = std::move(copy);
        EXPECT_EQ(copy, nullptr);
        EXPECT_EQ(CountOf(first.Get()), 2u);
        ComPtr<IDog> converted = moved; // to a base interface
        EXPECT_EQ(CountOf(first.Get()), 3u);
    }
    EXPECT_EQ(CountOf(first.Get()), 1u);

    // Assigning the same object changes nothing; another object releases the old one once.
    ComPtr<Dog> same = first;
    same = first;
    EXPECT_EQ(CountOf(first.Get()), 2u);
    same = MakeComObject<Dog>();
    EXPECT_EQ(CountOf(first.Get()), 1u);
    EXPECT_EQ(liveDogs, 2);
    same = nullptr;
    EXPECT_EQ(liveDogs, 1);
    // Self-assignment of the last reference must not free the object.
    ComPtr<Dog>& alias = first;
    first = alias;
    EXPECT_EQ(CountOf(first.Get()), 1u);
}

TEST_F(ComPtrTest, AttachAndDetachHandOverReferencesWithoutCounting)
{
    Dog* raw = MakeComObject<Dog>().Detach(); // now one reference, owned here
    ASSERT_EQ(liveDogs, 1);
    ComPtr<Dog> holder;
    holder.Attach(raw);
    EXPECT_EQ(CountOf(raw), 1u);
    Dog* back = holder.Detach();
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(liveDogs, 1);
    EXPECT_EQ(back->Release(), 0u);
    EXPECT_EQ(liveDogs, 0);

    ComPtr<Dog> dog = MakeComObject<Dog>();
    IDog* out = nullptr;
    ComPtr<IDog>(dog).CopyTo(&out);
    EXPECT_EQ(CountOf(dog.Get()), 2u);
    EXPECT_EQ(out->Release(), 1u);
}

TEST_F(ComPtrTest, ComparesAndTestsForNull)
{
    ComPtr<Dog> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, nullptr);
    ComPtr<Dog> dog = MakeComObject<Dog>();
    EXPECT_TRUE(dog);
    EXPECT_NE(dog, empty);
    EXPECT_EQ(dog, dog.Get());
    ComPtr<IPet> pet;
    EXPECT_EQ(empty.QueryInterface(pet), E_POINTER);
}

TEST_F(ComPtrTest, CreateComObjectDestroysAnObjectThatLacksTheInterface)
{
    void* object = nullptr;
    EXPECT_EQ(CreateComObject<Dog>(IidOf<IFish>(), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(liveDogs, 0);
    ASSERT_EQ(CreateComObject<Dog>(IidOf<IPet>(), &object), S_OK);
    auto* pet = static_cast<IPet*>(object);
    EXPECT_EQ(CountOf(pet), 1u);
    pet->Release();
}

} // namespace
} // namespace platform
