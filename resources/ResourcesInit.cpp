// Anchors the compiled-in resources in their own library.
namespace quillory_resources_anchor {
int anchor = 0;
}
